#!/usr/bin/env bash
# Builds the runner, the designer and the packages (not the test programs; scripts/test.sh builds
# those) and runs the example project on its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh orv_programs
exec build/bin/orvrun examples/copy-tree.orvproj "$@"
