#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang-14, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each for SECONDS with its seed corpus, copied to a temporary
# folder so that a run never grows the committed corpus. Prints each harness's
# executions, executions per second and result; exits non-zero when any harness finds
# a crash, a leak or a time-out (the reproducer is kept in build/fuzz/findings/).
#   fuzz/run.sh [SECONDS] [HARNESS...]   default 15 s, every harness
#   fuzz/run.sh --seeds                  rewrites fuzz/corpus from the program's writers
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# STAGIO_FUZZ_BUILD_DIR: a tree already configured with the same settings (the test
# command's, which holds the harnesses next to the tests); otherwise build/fuzz.
dir=${STAGIO_FUZZ_BUILD_DIR:-$root/build/fuzz}
case $dir in
  /*) ;;
  *) dir=$root/$dir ;;
esac
harnesses_all=(deframer message_road scene_image library_record socket_map_reply discovery_answer users_reply midi_reply
  scene_manager handshake meters library_file show_name file_sync show_sync)

# STAGIO_JOBS: the build's parallel jobs (every core unless given), as for the test command.
jobs=${STAGIO_JOBS:-$(nproc)}

. "$root/scripts/fuzz-tree.sh"
if [ -z "${STAGIO_FUZZ_BUILD_DIR:-}" ]; then
  cmake -S . -B "$dir" -G Ninja "${fuzz_tree_config[@]}" -DSTAGIO_BUILD_TESTS=OFF -DSTAGIO_BUILD_BENCH=OFF >/dev/null
fi

if [ "${1:-}" = "--seeds" ]; then
  cmake --build "$dir" --target fuzz_make_seeds -j "$jobs"
  QT_QPA_PLATFORM=offscreen "$dir/fuzz/fuzz_make_seeds" "$root/fuzz/corpus"
  exit 0
fi
seconds=${1:-15}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=("${harnesses_all[@]}")

cmake --build "$dir" --target stagio_fuzzers -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$dir/findings
mkdir -p "$findings"

failed=0
found=0
printf '%-18s %12s %10s  %s\n' harness executions exec/s result
for h in "${harnesses[@]}"; do
  mkdir -p "$work/$h"
  cp -r "$root/fuzz/corpus/$h/." "$work/$h/" 2>/dev/null || true
  # The longest input each harness can use: where the format has a fixed size, that size
  # and the harness's own header bytes, so that no time goes on bytes nothing reads.
  max_len=4096
  case $h in
    scene_image) max_len=131073 ;;     # the mode byte and one 131,072-byte image
    scene_manager) max_len=131078 ;;   # flags, parameter and bytes 3 on of a scene-data message (7 + 131,072)
    library_record) max_len=513 ;;     # the mode byte and one 512-byte record
    library_file) max_len=1100 ;;      # files shorter and longer than one 512-byte record
    socket_map_reply) max_len=8201 ;;  # the mode byte and the 8,200-byte sync reply, the largest block read
    meters) max_len=2048 ;;            # room for one meter message of the longest length a record gives (2,040)
    show_name) max_len=600 ;;         # the mode byte and a show file, with room past its 512 bytes
    message_road) max_len=16384 ;;
    handshake) max_len=32768 ;;
    show_sync) max_len=4096 ;;        # a whole sync of the longest lists: 813 files, each a reply and a tick of 2 bytes
  esac
  log=$work/$h.log
  rc=0
  (cd "$findings" && "$root/scripts/netns.sh" "$dir/fuzz/fuzz_$h" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=4096 -artifact_prefix="$findings/$h-" -print_final_stats=1 "$work/$h") >"$log" 2>&1 || rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  result=none
  if grep -q 'ERROR: libFuzzer: timeout\|ALARM: working on the last Unit' "$log"; then
    result=time-out
  elif grep -q 'ERROR: LeakSanitizer' "$log"; then
    result=leak
  elif [ "$rc" -ne 0 ]; then
    result=crash
  fi
  printf '%-18s %12s %10s  %s\n' "$h" "${execs:-?}" "${speed:-?}" "$result"
  if [ "$result" != none ]; then
    failed=1
    found=$((found + 1))
    grep -m1 -B2 -A25 'ERROR:\|invariant broken\|runtime error' "$log" | sed 's/^/    /' || tail -30 "$log" | sed 's/^/    /'
    grep 'Test unit written to' "$log" | sed 's/^/    /' || true
  fi
done
echo "fuzz: $((${#harnesses[@]} - found)) passed, $found failed"
exit $failed
