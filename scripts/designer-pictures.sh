#!/bin/sh
# Re-makes docs/pages (every property page of every registered action, every option page) and
# docs/images/designer.png (the designer with the sample project, copied into a scratch project folder and
# run from there, so the picture shows no path of this machine) from the real widgets, offscreen.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Every package and its design companion, so each page is drawn.
cmake --build "$root/build" -j4
rm -f "$root"/docs/pages/*.png
QT_QPA_PLATFORM=offscreen "$root/build/bin/orv-designer-pictures" "$root/docs/pages" \
  "$root/docs/images/designer.png" "$root/examples/copy-tree.orvproj"
