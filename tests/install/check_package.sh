#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package of a build folder with cpack and checks it as a
# distribution would: its control fields and the dependencies dpkg-shlibdeps
# found, that this machine satisfies them, the files it holds with their
# owners and modes, and, unpacked into an empty root, that the programs run
# from there: --version, a render equal to the build's, the shipped styles.
# usage: check_package.sh BUILD_DIR VERSION SOURCE_DIR
set -euo pipefail
build="$1"
version="$2"
source="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
arch="$(dpkg --print-architecture)"
deb="$work/out/zvx-theme-explorer_${version}_$arch.deb"
if [[ ! -f "$deb" ]]; then
  echo "FAIL: no $deb; cpack made: $(ls "$work/out")"
  exit 1
fi
gui=false
[[ -e "$build/explorer/qt/zvx-explorer" ]] && gui=true

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == zvx-theme-explorer ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', expected $version"
[[ "$(field Architecture)" == "$arch" ]] || fail "Architecture is '$(field Architecture)', expected $arch"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no Maintainer or Description"
depends="$(field Depends)"
# Libraries found by dpkg-shlibdeps (with versions), and the text face.
wanted=(libc6 libstdc++6 libpng16-16 libfreetype6 libfontconfig1 libinih1 libdeflate0 fonts-liberation2)
$gui && wanted+=(libqt6widgets6 libqt6gui6 libqt6core6)
mapfile -t names < <(sed 's/, /\n/g' <<<"$depends" | cut -d' ' -f1)
for package in "${wanted[@]}"; do
  printf '%s\n' "${names[@]}" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done
grep -Eq 'libc6 \(>= [0-9]' <<<"$depends" || fail "Depends has no versions from dpkg-shlibdeps: $depends"
# This machine, which built the programs, can install the package.
if ! dpkg --dry-run --install "$deb" >"$work/dry-run.log" 2>&1 || grep -q 'dependency problems' "$work/dry-run.log"; then
  fail "dpkg would not install the package here: $(head -n 5 "$work/dry-run.log")"
fi

# Contents: every installed file under /usr, owned by root, with its mode.
expected=(
  "usr/bin/zvx-gdicheck 755" "usr/bin/zvx-render 755" "usr/bin/zvx-sweep 755"
  "usr/share/applications/zvx-theme-explorer.desktop 644"
  "usr/share/doc/zvx-theme-explorer/copyright 644"
  "usr/share/icons/hicolor/scalable/apps/zvx-theme-explorer.svg 644"
  "usr/share/man/man1/zvx-gdicheck.1.gz 644" "usr/share/man/man1/zvx-render.1.gz 644"
  "usr/share/man/man1/zvx-sweep.1.gz 644" "usr/share/man/man5/zvx-style.5.gz 644"
)
for metainfo in "$source"/data/*.metainfo.xml; do
  expected+=("usr/share/metainfo/$(basename "$metainfo") 644")
done
for style in "$source"/styles/*.ini; do
  expected+=("usr/share/zvx-theme-explorer/styles/$(basename "$style") 644")
done
$gui && expected+=("usr/bin/zvx-explorer 755" "usr/share/man/man1/zvx-explorer.1.gz 644")
dpkg-deb -c "$deb" >"$work/contents"
# "-rwxr-xr-x root/root 123 2026-01-01 00:00 ./usr/bin/x" -> "usr/bin/x 755"; directories left out.
mode() {
  local s="$1" m="" i d
  for i in 0 3 6; do
    d=0
    [[ "${s:1+i:1}" == r ]] && d=$((d + 4))
    [[ "${s:2+i:1}" == w ]] && d=$((d + 2))
    [[ "${s:3+i:1}" == x ]] && d=$((d + 1))
    m+="$d"
  done
  echo "$m"
}
found=()
while read -r perms owner _ _ _ path _; do
  [[ "$owner" == root/root ]] || fail "$path is owned by $owner"
  [[ "$perms" == -* ]] || continue
  found+=("${path#./} $(mode "$perms")")
done <"$work/contents"
diff <(printf '%s\n' "${expected[@]}" | sort) <(printf '%s\n' "${found[@]}" | sort) >"$work/contents.diff" ||
  fail "the package holds other files or modes than expected (< expected, > found):
$(cat "$work/contents.diff")"

# Unpacked into an empty root, the programs run from there and find the
# shipped styles beside them.
root="$work/root"
dpkg-deb -x "$deb" "$root"
bin="$root/usr/bin"
for program in "$bin"/*; do
  if readelf -S "$program" | grep -q '\.debug_info'; then fail "$(basename "$program") is not stripped"; fi
done
programs=(zvx-render zvx-gdicheck zvx-sweep)
$gui && programs+=(zvx-explorer)
for program in "${programs[@]}"; do
  got="$("$bin/$program" --version 2>&1)" || fail "the packaged $program --version failed: $got"
  [[ "$got" == "$program $version" ]] || fail "the packaged $program --version prints '$got'"
done
render_args=(--theme Office2003 --env Silver --row all)
if "$bin/zvx-render" "${render_args[@]}" -o "$work/packaged.png" >/dev/null; then
  "$build/tools/zvx-render" "${render_args[@]}" -o "$work/built.png" >/dev/null
  cmp -s "$work/packaged.png" "$work/built.png" ||
    fail "the packaged zvx-render paints other pixels than the built one"
else
  fail "the packaged zvx-render cannot render ${render_args[*]}"
fi
"$bin/zvx-sweep" --iterations 20 --env Blue >/dev/null || fail "the packaged zvx-sweep failed"

((failures == 0)) && echo "package check passed: $(basename "$deb")"
exit $((failures > 0))
