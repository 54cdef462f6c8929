#!/usr/bin/env bash
# The release packages, one per architecture: dist/Bramblehook-<version>-x86.zip
# (the 32-bit DLL, for the 32-bit editor) and dist/Bramblehook-<version>-x64.zip
# (the 64-bit DLL, for the 64-bit editor), each with Bramblehook.dll, its
# read-me Bramblehook.txt (Japanese with an English section, in Shift-JIS with
# CR LF line ends), LICENSE.txt and CHANGELOG.txt (CR LF). <version> is the
# FileVersion of the DLLs' version block. ./build.sh dist builds the win32 and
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
# The read-me's source is UTF-8 with LF and notes of its own on lines that
# start with #. iconv fails on any character that Shift-JIS lacks.
sed '/^#/d' dist-src/Bramblehook.txt | iconv -f UTF-8 -t CP932 | sed 's/$/\r/' >"$stage/Bramblehook.txt"
for doc in LICENSE:LICENSE.txt CHANGELOG.md:CHANGELOG.txt; do
    iconv -f UTF-8 -t CP932 "${doc%%:*}" | sed 's/$/\r/' >"$stage/${doc#*:}"
done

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
