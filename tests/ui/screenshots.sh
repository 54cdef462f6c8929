#!/bin/sh
# Takes the dialog screenshots under Wine and stores them as PNG files.
# Usage: screenshots.sh WINE_RUN PREFIX PROGRAM WORKDIR PNGDIR
set -e
wine_run=$1 prefix=$2 program=$3 work=$4 pngs=$5
rm -rf "$work"
mkdir -p "$work" "$pngs"
WINEPREFIX="$prefix" "$wine_run" "$prefix" "$program" "$(WINEPREFIX="$prefix" winepath -w "$work" 2>/dev/null)"
for name in config-dialog macro-picker about-dialog; do
    # Without metadata, so that an unchanged picture gives an unchanged file.
    convert "$work/$name.bmp" -strip "$pngs/$name.png"
done
