#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The cost of a render, measured side by side:
#  - instructions per output pixel of `zvx-render --sheet` under callgrind
#    (deterministic, so comparable between runs and machines);
#  - CPU time (user + system; the median and the fastest of 31 runs, commands
#    taken in turns by zvx-cputime) and minor page faults (median) of the
#    sheet against its floor: an empty program loading the same libraries,
#    plus libdeflate at the writer's level on the sheet's filtered bytes,
#    plus one pass over its pixels;
#  - with BASELINE (another zvx-render), the sheet and the state grid of both
#    in turns: CPU time and minor faults as ratios new / baseline;
#  - a single row against the empty program, and the window to its first
#    frame against a minimal Qt window of the same size, capture and writer.
#
#   bench/sheet-cost.sh [BUILD_DIR [BASELINE_RENDER]]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
baseline="${2:-}"
render="$build/tools/zvx-render"
runs=31
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for tool in "$render" "$build/bench/zvx-empty" "$build/bench/zvx-cputime" "$build/bench/zvx-sheet-floor" $baseline; do
  [[ -x "$tool" ]] || { echo "sheet-cost: $tool is missing; build first (scripts/build release)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "sheet-cost: valgrind is missing (apt-get install valgrind)" >&2; exit 2; }

# Width and height from a PNG's header.
png_pixels() {
  local w h
  w=$(od -An -tu1 -j16 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  h=$(od -An -tu1 -j20 -N4 "$1" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
  echo "$w $h"
}

valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$render" --sheet -o "$out/sheet.png" 2>"$out/cg.log" >/dev/null
instructions=$(grep -Eo 'refs: +[0-9,]+' "$out/cg.log" | tr -d ', ' | cut -d: -f2)
read -r w h < <(png_pixels "$out/sheet.png")
echo "sheet: ${w} x ${h} pixels, ${instructions} instructions, $((instructions / (w * h))) per output pixel"

# The median and fastest CPU time and the median minor faults of $runs runs of
# each command (separated by --vs--), run in turns by zvx-cputime; one
# "median fastest faults" line each.
cputime() { "$build/bench/zvx-cputime" "$runs" "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b ? a / b : 0 }'; }
sum() { awk -v a="$1" -v b="$2" -v c="$3" 'BEGIN { printf "%.2f", a + b + c }'; }

{ read -r sheet sheetMin sheetFaults; read -r empty emptyMin emptyFaults; } < <(cputime "$render" --sheet -o "$out/s.png" \
  --vs-- "$build/bench/zvx-empty")
read -r compress pass < <("$build/bench/zvx-sheet-floor" "$out/sheet.png" 9)
floor=$(sum "$empty" "$compress" "$pass")
echo "sheet cpu ms (median of $runs, fastest) ${sheet} (${sheetMin}), ${sheetFaults} minor faults;" \
  "floor ${floor} = start-up ${empty} (${emptyFaults} faults) + compression ${compress} + one pass ${pass};" \
  "sheet / floor = $(ratio "$sheet" "$floor")"

if [[ -n "$baseline" ]]; then
  for view in --sheet --states; do
    { read -r now nowMin nowFaults; read -r base baseMin baseFaults; } < <(cputime "$render" "$view" -o "$out/n.png" \
      --vs-- "$baseline" "$view" -o "$out/b.png")
    echo "$view cpu ms (median, fastest): ${now} (${nowMin}) against baseline ${base} (${baseMin}):" \
      "$(ratio "$now" "$base")x; minor faults ${nowFaults} against ${baseFaults}: $(ratio "$nowFaults" "$baseFaults")x"
  done
fi

{ read -r row rowMin _; read -r empty emptyMin _; } < <(cputime "$render" --theme "$("$render" --list-themes | head -1)" \
  --row 0 -o "$out/r.png" --vs-- "$build/bench/zvx-empty")
echo "cpu ms (median of $runs, fastest): single row ${row} (${rowMin})," \
  "empty program ${empty} (${emptyMin}); row / empty = $(ratio "$row" "$empty") ($(ratio "$rowMin" "$emptyMin"))"

explorer="$build/explorer/qt/zvx-explorer"
minimal="$build/bench/zvx-qt-minimal"
if [[ -x "$explorer" && -x "$minimal" ]]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  { read -r window windowMin _; read -r qt qtMin _; } < <(cputime "$explorer" --screenshot "$out/w.png" \
    --vs-- "$minimal" "$out/q.png")
  echo "cpu ms (median of $runs, fastest): window to first frame ${window} (${windowMin})," \
    "minimal Qt window ${qt} (${qtMin}); window / minimal = $(ratio "$window" "$qt") ($(ratio "$windowMin" "$qtMin"))"
fi
