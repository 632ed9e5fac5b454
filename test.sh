#!/usr/bin/env bash
# Set-up, build and every test, twice: a normal build and an AddressSanitizer +
# UndefinedBehaviorSanitizer build; then the browser build and its test in headless Chromium.
# Any failure or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

jobs=$(nproc)
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

status=0
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=1
}

# Light optimisation keeps the two builds quick on a small machine; the start-up art and sound
# code is optimised in both (CMakeLists.txt).
echo "== normal build =="
run_suite build-test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG"
echo "== sanitizer build (ASan + UBSan) =="
run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON -DPB_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O0"
echo "== browser build and test =="
{ ./web.sh build && ./scripts/web-test.sh; } || status=1
exit $status
