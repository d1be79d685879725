#!/bin/sh
# Re-makes the dialog pictures of docs/dialogs.md from the real widgets, offscreen.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j4 --target orv-dialog-pictures
QT_QPA_PLATFORM=offscreen "$root/build/bin/orv-dialog-pictures" "$root/docs/images"
