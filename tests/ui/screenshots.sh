#!/bin/sh
# Takes the dialog screenshots under Wine and stores them as PNG files.
# Usage: screenshots.sh WINE_RUN PROGRAM WORKDIR PNGDIR [DOCSDIR]
# WINE_RUN runs a program in the build tree's prefix (the tree's wine-run).
# With DOCSDIR the pictures there must be exactly those taken, byte for byte
# (unless BRAMBLEHOOK_SCREENSHOTS_FRESH is set: `./build.sh screenshots`
# is about to copy them there).
set -e
wine_run=$1 program=$2 work=$3 pngs=$4 docs=${5:-}
rm -rf "$work"
mkdir -p "$work" "$pngs"
# Drive Z: of a Wine prefix is the root directory. Mapped here rather than
# with winepath, which would make the prefix before WINE_RUN sets it up.
windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
# Wine's own Marlett (Debian package fonts-wine) draws the caption's close box.
# Its Tahoma stands in for "MS Shell Dlg 2", the English face's font.
fonts=
for font in /usr/share/wine/fonts/marlett.ttf /usr/share/wine/fonts/tahoma.ttf; do
    [ -f "$font" ] && fonts="$fonts $(windows_path "$font")"
done
# shellcheck disable=SC2086 # one word per font file; the paths hold no blanks
"$wine_run" "$program" "$(windows_path "$work")" $fonts
# Every picture the program took, and only those: a picture it no longer takes
# leaves the folder too.
rm -f "$pngs"/*.png
for bmp in "$work"/*.bmp; do
    name=$(basename "$bmp" .bmp)
    # Without metadata, so that an unchanged picture gives an unchanged file.
    convert "$bmp" -strip "$pngs/$name.png"
done
[ -n "$docs" ] && [ -z "${BRAMBLEHOOK_SCREENSHOTS_FRESH:-}" ] || exit 0
stale=
for png in "$pngs"/*.png; do
    cmp -s "$png" "$docs/$(basename "$png")" || stale="$stale $(basename "$png")"
done
for png in "$docs"/*.png; do
    [ -f "$pngs/$(basename "$png")" ] || stale="$stale $(basename "$png") (no longer drawn)"
done
if [ -n "$stale" ]; then
    echo "docs/screenshots is not what the code draws:$stale; run ./build.sh screenshots" >&2
    exit 1
fi
