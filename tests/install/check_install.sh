#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build folder into a fresh prefix and checks the result as a
# user would meet it: every file comes from one install rule, the installed
# programs run from there, the desktop entry and its AppStream metadata
# validate, and the icon, licence and manual pages are where desktops, man
# and distributions look for them.
# usage: check_install.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

log="$(cmake --install "$build" --prefix "$prefix")"

# Into a fresh prefix every file is installed once; a second rule for the same
# file shows as "Up-to-date".
dupes="$(sed -n 's/^-- \(Installing\|Up-to-date\): //p' <<<"$log" | sort | uniq -d)"
[[ -z "$dupes" ]] || fail "installed by more than one rule: $(tr '\n' ' ' <<<"$dupes")"

# Only the programs go into bin: no tests, no benchmarks.
expected=(zvx-gdicheck zvx-render zvx-sweep)
[[ -e "$build/explorer/qt/zvx-explorer" ]] && expected+=(zvx-explorer)
mapfile -t found < <(ls "$prefix/bin" | sort)
mapfile -t wanted < <(printf '%s\n' "${expected[@]}" | sort)
[[ "${found[*]}" == "${wanted[*]}" ]] || fail "bin holds '${found[*]}', expected '${wanted[*]}'"

render="$prefix/bin/zvx-render"
if themes="$("$render" --list-themes)" && [[ -n "$themes" ]]; then
  [[ "$themes" == "$("$build/tools/zvx-render" --list-themes)" ]] ||
    fail "the installed zvx-render lists other themes than the built one"
  first="$(head -n 1 <<<"$themes")"
  "$render" --theme "$first" --row all -o "$prefix/row.png" >/dev/null ||
    fail "the installed zvx-render cannot render '$first'"
  [[ "$(head -c 8 "$prefix/row.png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
    fail "the installed zvx-render wrote no PNG"
else
  fail "the installed zvx-render --list-themes failed or printed nothing"
fi

# Shipped styles: installed beside the data and found by the installed
# program without the source tree.
styles="$prefix/share/zvx-theme-explorer/styles"
if [[ -d "$styles" ]]; then
  [[ -f "$styles/Blue.ini" ]] || fail "no Blue.ini in $styles"
  "$render" --env Blue --row all -o "$prefix/blue.png" >/dev/null ||
    fail "the installed zvx-render cannot render with the installed Blue style"
fi

desktop="$prefix/share/applications/zvx-theme-explorer.desktop"
if [[ -f "$desktop" ]]; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
  grep -qx 'Exec=zvx-explorer' "$desktop" || fail "the desktop entry does not start zvx-explorer"
else
  fail "no desktop entry at $desktop"
fi

# The AppStream metadata: valid, and naming the desktop entry and this version.
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
if [[ -f "${metainfo[0]}" && ${#metainfo[@]} -eq 1 ]]; then
  appstreamcli validate --no-net "${metainfo[0]}" >/dev/null ||
    fail "the AppStream metadata does not validate: $(appstreamcli validate --no-net "${metainfo[0]}" 2>&1 | head -n 3)"
  id="$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "${metainfo[0]}")"
  [[ "$(basename "${metainfo[0]}")" == "$id.metainfo.xml" ]] || fail "${metainfo[0]} is not named after its id '$id'"
  grep -q '<launchable type="desktop-id">zvx-theme-explorer.desktop</launchable>' "${metainfo[0]}" ||
    fail "the AppStream metadata does not name the desktop entry"
  grep -q "<release version=\"$version\"" "${metainfo[0]}" ||
    fail "the AppStream metadata has no release $version"
else
  fail "not one AppStream metadata file in $prefix/share/metainfo"
fi

licence="$prefix/share/doc/zvx-theme-explorer/copyright"
grep -q '^MIT License' "$licence" 2>/dev/null || fail "no MIT licence at $licence"

icon="$prefix/share/icons/hicolor/scalable/apps/zvx-theme-explorer.svg"
if [[ -f "$icon" ]]; then
  grep -q '<svg' "$icon" || fail "the icon is no SVG"
  ! grep -Eq 'href=|url\((["'\'']?)[a-z]+:' "$icon" || fail "the icon refers to other files"
else
  fail "no icon at $icon"
fi

for program in "${expected[@]}"; do
  page="$prefix/share/man/man1/$program.1.gz"
  if [[ -f "$page" ]]; then
    upper="$(tr a-z A-Z <<<"$program")"
    zgrep -q "^\.TH $upper 1 .*\"ZVX Theme Explorer $version\"" "$page" ||
      fail "$page lacks the title line with version $version"
    zgrep -q '^\.SH DESCRIPTION' "$page" || fail "$page has no description"
  else
    fail "no manual page $page"
  fi
done

page="$prefix/share/man/man5/zvx-style.5.gz"
if [[ -f "$page" ]]; then
  zgrep -q "^\.TH ZVX-STYLE 5 .*\"ZVX Theme Explorer $version\"" "$page" ||
    fail "$page lacks the title line with version $version"
  zgrep -q '^\.SH DESCRIPTION' "$page" || fail "$page has no description"
else
  fail "no manual page $page"
fi

((failures == 0)) && echo "install check passed"
exit $((failures > 0))
