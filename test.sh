#!/usr/bin/env bash
# Set-up, the format and clang-tidy checks of what changed since main (scripts/lint.sh), build
# and every test, twice: a normal build (GCC) and an AddressSanitizer +
# UndefinedBehaviorSanitizer build (Clang, so that both compilers' warnings stop the run); the
# normal build also installed into a scratch prefix and packed as a Debian package; then each
# fuzz target for a few seconds (Clang, libFuzzer, both sanitizers); then the browser build and
# its test in headless Chromium. Any failure, sanitizer report or fuzz crash fails the run.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh

# PB_JOBS caps the parallel work (several checkouts building on one machine).
jobs=${PB_JOBS:-$(nproc)}
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Tests never open a real window or sound device.
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# The tests' own files (stores, saves, screenshots), one folder a build. On disk, not in RAM:
# StoreDatabaseTest.CountersSurviveFiftyKillsMidWrite fails often on a RAM-backed folder.
test_tmp=$PWD/test-tmp
rm -rf "$test_tmp"
mkdir -p "$test_tmp"

# Each phase says how long it took.
phase_name=""
phase() {
  [ -n "$phase_name" ] && echo "== $phase_name == (took $((SECONDS - phase_start)) s)"
  phase_name=$1
  phase_start=$SECONDS
  [ -n "$phase_name" ] && echo "== $phase_name =="
  return 0
}

status=0
# Both builds link with lld, several times faster than the default linker on these large
# programs.
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DPB_WERROR=ON -DPB_TEST_TMP="$test_tmp/$dir" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs" --timeout 600) || status=1
}

# Each test program once more as one process, its tests in a shuffled order (the seed is
# printed): a test that needs another to run before it, or leaves state behind, fails here.
run_whole_shuffled() {
  local dir=$1
  (cd "$dir" && export PB_TEST_TMP="$test_tmp/$dir-whole" && mkdir -p "$PB_TEST_TMP" &&
    find tests -maxdepth 1 -type f -name 'test_*' -perm -u+x | xargs -P "$jobs" -I{} sh -c \
      '{} --gtest_shuffle --gtest_brief=1 > {}.shuffled.log 2>&1 || { cat {}.shuffled.log; exit 1; }') || status=1
}

phase "format and clang-tidy on what changed"
# PB_LINT=--all checks the whole tree instead.
PB_JOBS=$jobs scripts/lint.sh ${PB_LINT:-} || status=1
# Light optimisation keeps the two builds quick on a small machine; the start-up art and sound
# code is optimised in both (CMakeLists.txt). The test programs' own sources are compiled at -Og:
# a fifth quicker than -O1, and unlike -O0 it keeps GCC's flow-based warnings.
phase "normal build"
run_suite build-test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DPB_TEST_COMPILE_OPTIONS=-Og
phase "the shipped levels"
./build-test/pawbridge verify --jobs "$jobs" || status=1
phase "every test program whole, shuffled"
run_whole_shuffled build-test
phase "installed game and Debian package"
scripts/check-install.sh build-test || status=1
phase "sanitizer build (Clang, ASan + UBSan)"
# Clang compiles faster than GCC here, and its warnings are errors too. The engine is lightly
# optimised, which makes the tests four times faster for less extra build time; the game's
# layers, the engine layers the tests hardly run (tweens, the store, the services; unoptimised
# they compile in half the time) and the test programs' own sources are not.
run_suite build-asan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DPB_SANITIZE=ON \
  -DPB_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DPB_GAME_COMPILE_OPTIONS=-O0 \
  -DPB_ENGINE_LAYERS_AS_GAME="engine_tween;engine_store;engine_services" -DPB_TEST_COMPILE_OPTIONS=-O0
phase "fuzz targets (Clang libFuzzer, ASan + UBSan)"
# Only the readers and the libraries they need are built with Clang (tests/fuzz/README.md).
fuzz_seconds=${PB_FUZZ_SECONDS:-10}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DPB_FUZZ=ON -DPB_BUILD_TESTS=OFF \
  -DPB_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -g1" >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz_targets
mkdir -p build-fuzz/crashes
# Each target is one process on one core: as many run side by side as there are cores, each
# for its full time.
fuzz_one() {
  local target=$1 work log
  work=$(mktemp -d "$test_tmp/fuzz_$target.XXXXXX")
  log=build-fuzz/fuzz_$target.log
  if ./build-fuzz/fuzz_$target -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix=build-fuzz/crashes/ "$work" "tests/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target: $(grep -E '^#[0-9]+.*DONE' "$log" | tail -1)"
  else
    tail -40 "$log"
    echo "fuzz_$target FAILED: the input is in build-fuzz/crashes/; once mended, keep it in tests/fuzz/regressions/$target/"
    rm -rf "$work"
    return 1
  fi
  rm -rf "$work"
}
export -f fuzz_one
export fuzz_seconds test_tmp
printf '%s\n' level_file replay_file save_file build_settings stored_values store_damage configuration |
  xargs -P "$jobs" -I{} bash -c 'fuzz_one {}' || status=1
phase "browser build and test"
# As shipped (size and speed are part of the test: the page's download, a slow phone's start,
# Lighthouse's scores).
{ ./web.sh build && ./scripts/web-test.sh; } || status=1
phase ""
exit $status
