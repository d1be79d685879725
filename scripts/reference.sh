#!/usr/bin/env bash
# Regenerates docs/reference, the settings reference, from the built packages:
#   bash scripts/reference.sh            builds the programs, then rewrites docs/reference
#   bash scripts/reference.sh --check BIN   compares what BIN/orv-reference writes with docs/reference
# The generator runs in a fixed, empty environment (no PATH, fresh home, no frameworks or JDKs), so
# that no default depends on what this machine has installed or the user has set.
set -euo pipefail
cd "$(dirname "$0")/.."
check=false
bin=build/bin
if [ "${1:-}" = --check ]; then
  check=true
  bin=${2:-build/bin}
else
  bash scripts/build.sh orv_programs
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/empty"
chmod 700 "$scratch/home"
env -i HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_DATA_HOME="$scratch/home/data" \
  XDG_CACHE_HOME="$scratch/home/cache" XDG_RUNTIME_DIR="$scratch/home" PATH="$scratch/empty" LANG=C.UTF-8 \
  QT_QPA_PLATFORM=offscreen ORV_DOTNET_ROOT="$scratch/empty" ORV_JVM_FOLDER="$scratch/empty" ORV_ANT_FOLDER="$scratch/empty" \
  ORV_MACHINE_REGISTRY="$scratch/empty/registry" \
  "$bin/orv-reference" "$scratch/out" "$PWD" >/dev/null
if $check; then
  if ! diff -ru docs/reference "$scratch/out"; then
    echo "docs/reference differs from what the packages register: run bash scripts/reference.sh and commit it" >&2
    exit 1
  fi
  echo "docs/reference is current"
else
  rm -rf docs/reference
  cp -r "$scratch/out" docs/reference
  echo "docs/reference rewritten"
fi
