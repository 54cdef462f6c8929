#!/usr/bin/env bash
# The release packages, one per architecture: dist/Bramblehook-<version>-x86.zip
# (the 32-bit DLL, for the 32-bit editor) and dist/Bramblehook-<version>-x64.zip
# (the 64-bit DLL, for the 64-bit editor), each with Bramblehook.dll, its
# read-me Bramblehook.txt (Japanese, then English), LICENSE.txt and
# CHANGELOG.txt, every text in UTF-8 with a BOM and CR LF line ends, which
# every Notepad and every EmEditor reads as it is, whatever the system's code
# page. <version> is the FileVersion of the DLLs' version block. ./build.sh dist builds the win32 and
# win64 presets first; BRAMBLEHOOK_WIN32_BUILD and BRAMBLEHOOK_WIN64_BUILD
# name other build trees of those presets and DIST_DIR another folder for the zips.
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A builds=([x86]=${BRAMBLEHOOK_WIN32_BUILD:-$PWD/build/win32}
                   [x64]=${BRAMBLEHOOK_WIN64_BUILD:-$PWD/build/win64})
arches=(x86 x64)

# A value of a DLL's version block: strings -el lists its UTF-16 texts, each
# name followed by its value.
version_value() {
    i686-w64-mingw32-strings -el "$1" | sed -n "/^$2\$/{n;p}"
}
version=""
for arch in "${arches[@]}"; do
    dll="${builds[$arch]}/Bramblehook.dll"
    [[ -f "$dll" ]] || { echo "dist: $dll is missing; run ./build.sh dist" >&2; exit 1; }
    # The right machine type, the seven exports, nothing beyond the system.
    scripts/check_dll.sh "$arch" "$dll" || { echo "dist: $dll is not fit to ship" >&2; exit 1; }
    own=$(version_value "$dll" FileVersion)
    [[ "$own" =~ ^[0-9][0-9.]*$ ]] || { echo "dist: no FileVersion in $dll" >&2; exit 1; }
    [[ -z "$version" || "$own" == "$version" ]] ||
        { echo "dist: the DLLs differ in version ($version, $own)" >&2; exit 1; }
    version=$own
done

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
# ship_text SOURCE TARGET: SOURCE (UTF-8 with LF) with a BOM and CR LF.
ship_text() {
    iconv -f UTF-8 -t UTF-8 "$1" >/dev/null || { echo "dist: $1 is not UTF-8" >&2; exit 1; }
    { printf '\xEF\xBB\xBF'; sed 's/$/\r/' "$1"; } >"$2"
}
# The read-me's source is UTF-8 with LF and notes of its own on lines that
# start with #; its event lists come from the event table the build wrote.
events="${builds[x86]}/events.txt"
[[ -s "$events" ]] || { echo "dist: $events is missing; run ./build.sh dist" >&2; exit 1; }
while IFS= read -r line; do
    case $line in
        '#'*) ;;
        @EVENTS_JA@) scripts/event_tables.sh ja "$events" ;;
        @EVENTS_EN@) scripts/event_tables.sh en "$events" ;;
        @EVENT_ORDER@) scripts/event_tables.sh order "$events" ;;
        *) printf '%s\n' "$line" ;;
    esac
done <dist-src/Bramblehook.txt >"$stage/readme.txt"
english=$(grep -nxm1 'English' "$stage/readme.txt" | cut -d: -f1)
[[ -n "$english" ]] || { echo "dist: the read-me has no line \"English\"" >&2; exit 1; }
sed -i "s/@ENGLISH_LINE@/$english/g" "$stage/readme.txt"
ship_text "$stage/readme.txt" "$stage/Bramblehook.txt"
rm "$stage/readme.txt"
ship_text LICENSE "$stage/LICENSE.txt"
ship_text CHANGELOG.md "$stage/CHANGELOG.txt"

# The same sources give the same zips: fixed times, no extra attributes.
stamp=$(git log -1 --format=%cI 2>/dev/null || date -u +%Y-%m-%dT%H:%M:%SZ)
files=(Bramblehook.dll Bramblehook.txt LICENSE.txt CHANGELOG.txt)
dist_dir=${DIST_DIR:-$PWD/dist}
mkdir -p "$dist_dir"
for arch in "${arches[@]}"; do
    cp "${builds[$arch]}/Bramblehook.dll" "$stage/Bramblehook.dll"
    (cd "$stage" && touch -d "$stamp" "${files[@]}")
    zip_path="$(cd "$dist_dir" && pwd)/Bramblehook-$version-$arch.zip"
    rm -f "$zip_path"
    (cd "$stage" && TZ=UTC zip -q -X "$zip_path" "${files[@]}")
    echo "dist: $zip_path"
    zip -sf "$zip_path"
done
