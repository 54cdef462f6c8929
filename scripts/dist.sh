#!/usr/bin/env bash
# The release package: dist/Bramblehook-<version>.zip with Bramblehook.dll,
# its read-me Bramblehook.txt (Japanese with an English section, in
# Shift-JIS with CR LF line ends), LICENSE.txt and CHANGELOG.txt (CR LF).
# <version> is the FileVersion of the DLL's version block. ./build.sh dist
# builds the win32 preset first; BRAMBLEHOOK_BUILD names another build tree
# of that preset and DIST_DIR another folder for the zip.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BRAMBLEHOOK_BUILD:-$PWD/build/win32}
dll="$build/Bramblehook.dll"
[[ -f "$dll" ]] || { echo "dist: $dll is missing; run ./build.sh dist" >&2; exit 1; }

# A value of the version block: strings -el lists its UTF-16 texts, each
# name followed by its value.
version_value() {
    i686-w64-mingw32-strings -el "$dll" | sed -n "/^$1\$/{n;p}"
}
version=$(version_value FileVersion)
[[ "$version" =~ ^[0-9][0-9.]*$ ]] || { echo "dist: no FileVersion in $dll" >&2; exit 1; }

# What the user installs must need nothing beyond the system.
imports=$(i686-w64-mingw32-objdump -p "$dll" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for name in $imports; do
    case "$name" in
        kernel32.dll|user32.dll|advapi32.dll|shlwapi.dll|gdi32.dll|comctl32.dll|shell32.dll|msvcrt.dll) ;;
        *) echo "dist: Bramblehook.dll depends on $name" >&2; exit 1 ;;
    esac
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$dll" "$stage/Bramblehook.dll"
# The read-me's source is UTF-8 with LF and notes of its own on lines that
# start with #. iconv fails on any character that Shift-JIS lacks.
sed '/^#/d' dist-src/Bramblehook.txt | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$stage/Bramblehook.txt"
for doc in LICENSE:LICENSE.txt CHANGELOG.md:CHANGELOG.txt; do
    iconv -f UTF-8 -t CP932 "${doc%%:*}" | sed 's/$/\r/' >"$stage/${doc#*:}"
done

# The same sources give the same zip: fixed times, no extra attributes.
stamp=$(git log -1 --format=%cI 2>/dev/null || date -u +%Y-%m-%dT%H:%M:%SZ)
files=(Bramblehook.dll Bramblehook.txt LICENSE.txt CHANGELOG.txt)
(cd "$stage" && touch -d "$stamp" "${files[@]}")
dist_dir=${DIST_DIR:-$PWD/dist}
mkdir -p "$dist_dir"
zip_path="$(cd "$dist_dir" && pwd)/Bramblehook-$version.zip"
rm -f "$zip_path"
(cd "$stage" && TZ=UTC zip -q -X "$zip_path" "${files[@]}")
echo "dist: $zip_path"
zip -sf "$zip_path"
