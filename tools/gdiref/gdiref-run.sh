#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds gdiref.exe with the mingw-w64 cross compiler, runs it under wine (an
# independent implementation of the drawing platform), checks the output with
# check.py and writes one case file per set into OUT_DIR:
#   gdiref-run.sh classic            the published set (as ../../reference/gdi-classic.txt)
#   gdiref-run.sh sizes              frame controls and shapes at many sizes (gdi-sizes.txt)
#   gdiref-run.sh stretch            every 1-D StretchBlt up to 9 pixels (gdi-stretch.txt)
#   gdiref-run.sh random SEED        a seeded random sample of every operation the case
#                                    grammar expresses (gdi-random-SEED.txt)
#   gdiref-run.sh modes SEED         a seeded sample of lines, shapes and fills with wide
#                                    pens, ROP2 modes and hatched brushes (gdi-modes-SEED.txt)
#   gdiref-run.sh glyphs SEED        scroll and combo box arrows at every side up to 48
#                                    pixels, then seeded non-square ones (gdi-glyphs-SEED.txt)
#   gdiref-run.sh grips SEED         the same for the size grip, sides up to 96 (gdi-grips-SEED.txt)
# Replay a file with `zvx-gdicheck FILE`.  Needs: apt-get install wine64 wine mingw-w64 xvfb,
# and a display (run it under `xvfb-run -a`).  Environment:
#   OUT_DIR         where the files go (default: the current folder)
#   WINEPREFIX      wine prefix (default: a private one in the user's cache folder)
#   WINE_FONTS_DIR  folder holding wine's own marlett.ttf (default: guessed)
#   CC_MINGW        cross compiler (default x86_64-w64-mingw32-gcc)
set -eu
[ $# -ge 1 ] || { echo "usage: $0 classic|sizes|stretch|random SEED|modes SEED|glyphs SEED|grips SEED" >&2; exit 2; }
set_name=$1; seed=${2:-}
case $set_name in random|modes|glyphs|grips) [ -n "$seed" ] || { echo "the $set_name set needs a SEED" >&2; exit 2; } ;; esac
here=$(cd "$(dirname "$0")" && pwd)
out=${OUT_DIR:-$(pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

: "${WINEPREFIX:=${XDG_CACHE_HOME:-$HOME/.cache}/gdiref-wineprefix}"
: "${WINEDEBUG:=-all}"
: "${CC_MINGW:=x86_64-w64-mingw32-gcc}"
export WINEPREFIX WINEDEBUG

echo "building" >&2
"$CC_MINGW" -I"$here" -std=c99 -O1 -Wall -Wextra -Wno-missing-field-initializers -o "$work/gdiref.exe" "$here/gdiref.c" -lgdi32 -luser32

if [ ! -d "$WINEPREFIX/drive_c" ]; then
    echo "creating wine prefix $WINEPREFIX" >&2
    mkdir -p "$WINEPREFIX"
    wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
fi

# DrawFrameControl draws caption glyphs with the Marlett font.  Some wine
# builds do not find their own bundled fonts and new prefixes get an empty
# C:\windows\Fonts, so without this a fallback font draws letters instead.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ ! -f "$fonts/marlett.ttf" ]; then
    src=${WINE_FONTS_DIR:-$(dirname "$(command -v wine)")/../share/wine/fonts}
    if [ ! -f "$src/marlett.ttf" ]; then
        echo "marlett.ttf not found in $src; set WINE_FONTS_DIR to wine's fonts directory" >&2
        exit 1
    fi
    echo "installing marlett.ttf into the prefix" >&2
    mkdir -p "$fonts"
    cp "$src/marlett.ttf" "$fonts/"
fi

# wine takes its default anti-aliasing from fontconfig (the FontSmoothing
# registry value alone does not switch it off); classic glyphs are bilevel.
cat >"$work/fonts.conf" <<'XML'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
</fontconfig>
XML
FONTCONFIG_FILE="$work/fonts.conf"
export FONTCONFIG_FILE

mkdir -p "$out"
name=$set_name; [ -n "$seed" ] && name="$set_name-$seed"
echo "running set $set_name" >&2
timeout 1800 wine "$work/gdiref.exe" "$set_name" $seed >"$work/out.txt"
python3 "$here/check.py" "$work/out.txt"
mv "$work/out.txt" "$out/gdi-$name.txt"
ls -l "$out/gdi-$name.txt" >&2
