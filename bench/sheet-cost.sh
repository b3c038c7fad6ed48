#!/usr/bin/env bash
# The cost of a render, measured two ways:
#  - instructions per output pixel of `zvx-render --sheet` under callgrind
#    (deterministic, so comparable between runs and machines);
#  - CPU time (user + system, the fastest of several runs) of the sheet, of a
#    single row, of an empty program loading the same libraries, and of the
#    window to its first frame against a minimal Qt window.
#
#   bench/sheet-cost.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
render="$build/tools/zvx-render"
runs=7
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for tool in "$render" "$build/bench/zvx-empty"; do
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

# The fastest of $runs runs, in milliseconds of CPU time.
cpu_ms() {
  local best=""
  for ((i = 0; i < runs; ++i)); do
    local t
    t=$( { /usr/bin/env TIMEFORMAT='%3U %3S' bash -c 'time "$@" >/dev/null 2>&1' _ "$@"; } 2>&1 | tail -1 |
        awk '{printf "%d", ($1 + $2) * 1000}')
    if [[ -z "$best" || "$t" -lt "$best" ]]; then best=$t; fi
  done
  echo "$best"
}

sheet=$(cpu_ms "$render" --sheet -o "$out/s.png")
row=$(cpu_ms "$render" --theme "$("$render" --list-themes | head -1)" --row 0 -o "$out/r.png")
empty=$(cpu_ms "$build/bench/zvx-empty")
echo "cpu ms: sheet ${sheet}, single row ${row}, empty program ${empty}" \
  "(row / empty = $(awk -v a="$row" -v b="$empty" 'BEGIN { printf "%.2f", b ? a / b : 0 }'))"

explorer="$build/explorer/qt/zvx-explorer"
minimal="$build/bench/zvx-qt-minimal"
if [[ -x "$explorer" && -x "$minimal" ]]; then
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  window=$(cpu_ms "$explorer" --screenshot "$out/w.png")
  qt=$(cpu_ms "$minimal" "$out/q.png")
  echo "cpu ms: window to first frame ${window}, minimal Qt window ${qt}" \
    "(window / minimal = $(awk -v a="$window" -v b="$qt" 'BEGIN { printf "%.2f", b ? a / b : 0 }'))"
fi
