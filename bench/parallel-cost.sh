#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the worker pool and --batch buy, measured side by side (medians, with
# the fastest and slowest run as the spread; commands taken in turns by
# zvx-cputime so that each meets the same load on a shared machine):
#  - instructions per output pixel of `zvx-render --sheet` (callgrind, one job);
#  - the sheet's CPU time against its floor (start-up, libdeflate at the
#    writer's level on its filtered bytes, one pass over its pixels), on one
#    job and on two, with minor faults;
#  - elapsed time of the sheet and of a gallery on two jobs against one;
#  - a batch of single-row renders against as many processes and against
#    their painting cost (the processes' CPU less as many empty start-ups).
#
#   bench/parallel-cost.sh [BUILD_DIR [RUNS [BATCH_LINES]]]   (default: build 11 1000)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-11}"
lines="${3:-1000}"
render="$build/tools/zvx-render"
cputime="$build/bench/zvx-cputime"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for tool in "$render" "$build/bench/zvx-empty" "$cputime" "$build/bench/zvx-sheet-floor"; do
  [[ -x "$tool" ]] || { echo "parallel-cost: $tool is missing; build first (scripts/build release)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "parallel-cost: valgrind is missing (apt-get install valgrind)" >&2; exit 2; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b ? a / b : 0 }'; }
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg) (a loaded machine makes elapsed times noisy)"

ZVX_JOBS=1 valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$render" --sheet -o "$out/sheet.png" \
  2>"$out/cg.log" >/dev/null
instructions=$(grep -Eo 'refs: +[0-9,]+' "$out/cg.log" | tr -d ', ' | cut -d: -f2)
w=$(od -An -tu1 -j16 -N4 "$out/sheet.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
h=$(od -An -tu1 -j20 -N4 "$out/sheet.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
echo "sheet: ${w} x ${h} pixels, ${instructions} instructions, $((instructions / (w * h))) per output pixel"

# CPU against the floor, one job and two.
{ read -r one oneMin oneFaults; read -r two twoMin twoFaults; read -r empty _ emptyFaults; } < <(
  "$cputime" "$runs" env ZVX_JOBS=1 "$render" --sheet -o "$out/s1.png" \
    --vs-- env ZVX_JOBS=2 "$render" --sheet -o "$out/s2.png" --vs-- "$build/bench/zvx-empty")
read -r compress pass < <("$build/bench/zvx-sheet-floor" "$out/sheet.png" 9)
floor=$(awk -v a="$empty" -v b="$compress" -v c="$pass" 'BEGIN { printf "%.2f", a + b + c }')
echo "sheet cpu ms (median, fastest): 1 job ${one} (${oneMin}), 2 jobs ${two} (${twoMin});" \
  "floor ${floor}; 1 job / floor = $(ratio "$one" "$floor"), 2 jobs / floor = $(ratio "$two" "$floor");" \
  "minor faults ${oneFaults} and ${twoFaults} (empty program ${emptyFaults})"

# Elapsed time on two jobs against one.
wall() {
  local name="$1"; shift
  { read -r a aMin aMax; read -r b bMin bMax; } < <("$cputime" --wall "$runs" env ZVX_JOBS=2 "$@" \
    --vs-- env ZVX_JOBS=1 "$@")
  echo "$name elapsed ms (median [fastest, slowest]): 2 jobs $a [$aMin, $aMax], 1 job $b [$bMin, $bMax];" \
    "2 / 1 = $(ratio "$a" "$b")"
}
wall "sheet" "$render" --sheet -o "$out/w.png"
wall "gallery (Classic, Blue)" "$render" --gallery "$out/gallery" --envs Classic,Blue

# A batch of single rows against as many processes.
themes=($("$render" --list-themes))
: >"$out/batch.txt"
for ((i = 0; i < lines; i++)); do
  echo "--theme ${themes[i % ${#themes[@]}]} --row $((i % 22)) -o $out/b$((i % 50)).png" >>"$out/batch.txt"
done
sed "s|^|$render |" "$out/batch.txt" >"$out/processes.sh"
batchRuns=$(( runs < 5 ? runs : 5 ))
{ read -r batch batchMin _; read -r procs procsMin _; read -r empty _ _; } < <("$cputime" "$batchRuns" \
  "$render" --batch "$out/batch.txt" --vs-- sh "$out/processes.sh" --vs-- "$build/bench/zvx-empty")
painting=$(awk -v p="$procs" -v e="$empty" -v n="$lines" 'BEGIN { printf "%.2f", p - n * e }')
echo "$lines single rows, cpu ms (median, fastest): batch ${batch} (${batchMin}), processes ${procs} (${procsMin});" \
  "painting ${painting} (processes less ${lines} empty start-ups of ${empty});" \
  "batch / processes = $(ratio "$batch" "$procs"), batch / painting = $(ratio "$batch" "$painting")"
