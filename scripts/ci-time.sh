#!/usr/bin/env bash
# Times the test command as CI runs it on a 2-core machine with an empty compiler cache:
# a fresh clone of this repository's HEAD, CCACHE_DISABLE=1, cores 0 and 1 only
# (taskset -c 0,1). Prints the wall time of configure, build, ctest and fuzz, the
# total, and then a warm rebuild after touching one source file.
#   scripts/ci-time.sh [FOLDER] [SOURCE]
# FOLDER (default: a new temporary folder) receives the clone and ci.log; SOURCE (default
# src/drivers/values/StdDriver.cpp) is the file touched for the warm rebuild. Needs the
# packages of scripts/deps.sh installed, and root for the test command's network
# namespace.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-$(mktemp -d /tmp/stagio-ci.XXXXXX)}
touched=${2:-src/drivers/values/StdDriver.cpp}
clone=$folder/clone
if [ -e "$clone" ]; then
  echo "$clone exists already" >&2
  exit 1
fi
mkdir -p "$folder"
git clone -q "$src" "$clone"
cd "$clone"
echo "clone of $(git rev-parse --short HEAD) in $clone; log in $folder/ci.log"
export CCACHE_DISABLE=1
start=$(date +%s)
rc=0
taskset -c 0,1 bash .ci/run >"$folder/ci.log" 2>&1 || rc=$?
total=$(($(date +%s) - start))
grep '^test.sh: .* took ' "$folder/ci.log" || true
grep -E '^(100% tests passed|[0-9]+% tests passed)|tests failed out of|^fuzz: ' "$folder/ci.log" || true
printf 'total: %d s (%d min %02d s), exit status %d\n' "$total" $((total / 60)) $((total % 60)) "$rc"
[ "$rc" -eq 0 ] || exit "$rc"

# Warm rebuild: one source file touched, everything that depends on it rebuilt.
dir=build/test-address-undefined
touch "$touched"
start=$(date +%s.%N)
taskset -c 0,1 cmake --build "$dir" -j 2 >"$folder/rebuild.log" 2>&1
end=$(date +%s.%N)
steps=$(grep -c '^\[' "$folder/rebuild.log" || true)
printf 'warm rebuild after touching %s: %.0f s (%s steps)\n' "$touched" "$(echo "$end - $start" | bc)" "$steps"
