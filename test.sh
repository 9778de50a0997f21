#!/usr/bin/env bash
# Builds the trainer and everything else (tests, benchmarks) and runs every test.
#   SANITIZE=1      build and test with AddressSanitizer and UndefinedBehaviorSanitizer
#                   (in a build folder of its own: build-sanitize)
#   BUILD_DIR=dir   build folder (default: build, or build-sanitize with SANITIZE=1)
#   WERROR=1        treat compiler warnings as errors (CI does)
# Every build option is passed on each run (tools/configure.sh), so a folder
# never keeps what an earlier run with other settings left in its cache.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
source tools/configure.sh
ensure_packages

configure_build
if [ "${SANITIZE:-0}" = 1 ]; then
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:suppressions=$PWD/tests/asan.supp"
  export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
cmake --build "$BUILD_DIR" -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)"
