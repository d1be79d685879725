#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers into build-sanitize/ and runs every
# test there, then runs every fuzz driver with a longer budget (ORV_FUZZ_MUTATIONS per corpus file);
# undefined behaviour stops the test that shows it. Slower than scripts/test.sh; not part of CI.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
cmake --build build-sanitize
# Qt and the system libraries keep some allocations until exit; leaks are not what this run looks for.
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
  ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" --timeout 300
# Every fuzz driver again with a longer budget than the suite gives it: its corpus and N mutations of each file.
mutations="${ORV_FUZZ_MUTATIONS:-20000}"
for corpus in project xml ini registry selection res nunit; do
  case "$corpus" in
    project) driver=OrvProjectLoaderFuzzDriver ;;
    xml) driver=OrvXmlDocumentFuzzDriver ;;
    ini) driver=OrvIniFileFuzzDriver ;;
    registry) driver=OrvRegistryStoreFuzzDriver ;;
    selection) driver=OrvFileSelectionFuzzDriver ;;
    res) driver=OrvResourceFileFuzzDriver ;;
    nunit) driver=OrvNUnitResultsFuzzDriver ;;
  esac
  echo "$driver: $mutations mutations per corpus file"
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 QT_QPA_PLATFORM=offscreen \
    "build-sanitize/tests/$driver" "Tests/Fuzz/corpus/$corpus" "$mutations"
done
