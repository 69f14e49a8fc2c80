#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer
# and runs every test with ctest inside a private network namespace.
# STAGIO_SANITIZE overrides the sanitizers ("thread" for a ThreadSanitizer build,
# "" for none); the build folder follows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Let ccache share its results between clones of the project in other folders.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
sanitize=${STAGIO_SANITIZE-address,undefined}
dir=build/test-${sanitize:-plain}
dir=${dir//,/-}
config=(-DCMAKE_BUILD_TYPE=Debug -DSTAGIO_SANITIZE="$sanitize" -DSTAGIO_BUILD_BENCH=ON)
fuzz_dir=
if [ "$sanitize" = address,undefined ]; then
  # One clang tree for the tests and the fuzz harnesses, so the layers are compiled once
  # (those under the harnesses with the fuzzer's coverage instrumentation). The GCC
  # -Wall -Wextra build is the release build of scripts/run.sh.
  . scripts/fuzz-tree.sh
  config+=("${fuzz_tree_config[@]}")
  fuzz_dir=$dir
  # A folder configured for another compiler starts again.
  if [ -f "$dir/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14' "$dir/CMakeCache.txt"; then
    rm -rf "$dir"
  fi
fi
# Each stage's wall time, for scripts/ci-time.sh and the CI log.
stage_start=$(date +%s)
stage_done() {
  local now
  now=$(date +%s)
  echo "test.sh: $1 took $((now - stage_start)) s"
  stage_start=$now
}
cmake -S . -B "$dir" -G Ninja "${config[@]}" >/dev/null
stage_done configure
# STAGIO_JOBS limits the build and test jobs (several clones building on one machine).
jobs=${STAGIO_JOBS:-$(nproc)}
cmake --build "$dir" -j "$jobs"
stage_done build
# The sanitizers name the frames of a report through llvm-symbolizer; the leak
# suppressions match function names, so without it they match nothing.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ] && [ -x /usr/bin/llvm-symbolizer-14 ]; then
  export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer-14
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:history_size=7:suppressions=$PWD/tests/tsan.supp:print_suppressions=0}
scripts/netns.sh ctest --test-dir "$dir" --output-on-failure -j "$jobs" "$@"
stage_done ctest
# Every fuzz harness for a short run (STAGIO_FUZZ_SECONDS each, 0 skips them).
fuzz_seconds=${STAGIO_FUZZ_SECONDS:-15}
if [ "$fuzz_seconds" != 0 ]; then
  STAGIO_FUZZ_BUILD_DIR=$fuzz_dir fuzz/run.sh "$fuzz_seconds"
  stage_done fuzz
fi
