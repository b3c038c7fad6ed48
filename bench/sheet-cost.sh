#!/usr/bin/env bash
# The cost of a render, measured two ways:
#  - instructions per output pixel of `zvx-render --sheet` under callgrind
#    (deterministic, so comparable between runs and machines);
#  - CPU time (user + system; the median and the fastest of 31 runs, a pair
#    taken in turns by zvx-cputime) of the sheet, of a single row against an
#    empty program loading the same libraries, and of the window to its first
#    frame against a minimal Qt window.
#
#   bench/sheet-cost.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
render="$build/tools/zvx-render"
runs=31
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for tool in "$render" "$build/bench/zvx-empty" "$build/bench/zvx-cputime"; do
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

# The median and fastest CPU time of $runs runs of each command (separated by
# --vs--), run in turns by zvx-cputime; one "median fastest" line each.
cputime() { "$build/bench/zvx-cputime" "$runs" "$@"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b ? a / b : 0 }'; }

{ read -r sheet _; } < <(cputime "$render" --sheet -o "$out/s.png")
{ read -r row rowMin; read -r empty emptyMin; } < <(cputime "$render" --theme "$("$render" --list-themes | head -1)" \
  --row 0 -o "$out/r.png" --vs-- "$build/bench/zvx-empty")
echo "cpu ms (median of $runs, fastest): sheet ${sheet}, single row ${row} (${rowMin})," \
  "empty program ${empty} (${emptyMin}); row / empty = $(ratio "$row" "$empty") ($(ratio "$rowMin" "$emptyMin"))"

explorer="$build/explorer/qt/zvx-explorer"
minimal="$build/bench/zvx-qt-minimal"
if [[ -x "$explorer" && -x "$minimal" ]]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  { read -r window windowMin; read -r qt qtMin; } < <(cputime "$explorer" --screenshot "$out/w.png" \
    --vs-- "$minimal" "$out/q.png")
  echo "cpu ms (median of $runs, fastest): window to first frame ${window} (${windowMin})," \
    "minimal Qt window ${qt} (${qtMin}); window / minimal = $(ratio "$window" "$qt") ($(ratio "$windowMin" "$qtMin"))"
fi
