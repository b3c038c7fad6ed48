#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the scene and the gallery's baseline pass cost, measured side by side
# (CPU time, user + system: the median of RUNS runs taken in turns by
# zvx-cputime, less the median of an empty program loading the same
# libraries):
#  - the scene of a theme against all its preview rows (`--row all`), per
#    output pixel: a scene should cost about what its pixels cost in the rows;
#  - a gallery against the same gallery with --baseline, once against an
#    equal baseline (every file equal by its bytes) and once against a
#    baseline in which every picture differs (each decoded and compared);
#  - the page weight of the gallery (bench/page-weight.py).
#
#   bench/gallery-cost.sh [BUILD_DIR [THEME [RUNS]]]   (default: build Office2003 11)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
theme="${2:-Office2003}"
runs="${3:-11}"
render="$build/tools/zvx-render"
cputime="$build/bench/zvx-cputime"
empty="$build/bench/zvx-empty"
for tool in "$render" "$cputime" "$empty"; do
  [[ -x "$tool" ]] || { echo "gallery-cost: $tool is missing; build first (scripts/build release)" >&2; exit 2; }
done
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

# Median CPU milliseconds of each command, one a line, in the order given.
medians() { "$cputime" "$runs" "$@" | awk '{print $1}'; }  # each line: median, fastest, faults

"$render" --scene --theme "$theme" -o "$out/scene.png"
"$render" --row all --theme "$theme" -o "$out/rows.png"
px() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); w,h=struct.unpack(">II",d[16:24]); print(w*h)' "$1"; }
scene_px=$(px "$out/scene.png"); rows_px=$(px "$out/rows.png")
mapfile -t t < <(medians "$render" --scene --theme "$theme" -o "$out/s.png" \
  --vs-- "$render" --row all --theme "$theme" -o "$out/r.png" --vs-- "$empty")
awk -v s="${t[0]}" -v r="${t[1]}" -v e="${t[2]}" -v sp="$scene_px" -v rp="$rows_px" -v th="$theme" 'BEGIN {
  printf "scene of %s: %.1f ms for %d pixels; --row all: %.1f ms for %d pixels; empty program %.1f ms\n", th, s, sp, r, rp, e
  printf "scene / rows per pixel: %.2f (less the empty program: %.2f)\n", (s / sp) / (r / rp), ((s - e) / sp) / ((r - e) / rp)
}'

# The baseline pass: a gallery of every theme on two desktops.
g=(--envs Classic,Blue)
"$render" --gallery "$out/base" "${g[@]}" >/dev/null
"$render" --gallery "$out/other" "${g[@]}" --syscolor 15=FF0000 >/dev/null
mapfile -t t < <(medians "$render" --gallery "$out/plain" "${g[@]}" \
  --vs-- "$render" --gallery "$out/equal" "${g[@]}" --baseline "$out/base" \
  --vs-- sh -c "'$render' --gallery '$out/differ' ${g[*]} --baseline '$out/other' >/dev/null; test \$? = 3")
awk -v p="${t[0]}" -v q="${t[1]}" -v d="${t[2]}" 'BEGIN {
  printf "gallery: %.0f ms; with an equal baseline %.0f ms (pass %.0f ms, %.2f of the rendering); every picture differing %.0f ms (pass %.0f ms, %.2f)\n", p, q, q - p, (q - p) / p, d, d - p, (d - p) / p
}'
python3 bench/page-weight.py "$out/plain"
