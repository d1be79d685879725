#!/usr/bin/env bash
# Builds the runner and runs the example project on its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/bin/orvrun examples/copy-tree.orvproj "$@"
