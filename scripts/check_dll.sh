#!/usr/bin/env bash
# What Windows and the editor see of a Bramblehook.dll: the machine type of
# its architecture, exactly the seven plain exports with ordinals 1-7, and
# imports from system DLLs only. Silent when all holds; otherwise says what
# does not and fails.
# Usage: check_dll.sh x86|x64 DLL
set -euo pipefail
arch=$1 dll=$2
fail() { echo "check_dll: $dll: $*" >&2; exit 1; }
case $arch in
    x86) machine=014c objdump=i686-w64-mingw32-objdump ;;
    x64) machine=8664 objdump=x86_64-w64-mingw32-objdump ;;
    *) echo "usage: $0 x86|x64 DLL" >&2; exit 2 ;;
esac
[[ -f "$dll" ]] || fail "missing"

# The PE header's place is at 0x3c; its machine field follows "PE\0\0".
# Read as bytes, so no tool's idea of the format stands in for the header.
bytes() { od -A n -t x1 -j "$1" -N "$2" "$dll" | tr -d ' \n'; }
le() { local h=$1 out=""; while [[ -n "$h" ]]; do out=${h:0:2}$out; h=${h:2}; done; echo "$out"; }
pe=$((16#$(le "$(bytes 60 4)")))
[[ "$(bytes "$pe" 4)" == 50450000 ]] || fail "no PE header"
found=$(le "$(bytes $((pe + 4)) 2)")
[[ "$found" == "$machine" ]] || fail "machine type 0x$found, not 0x$machine ($arch)"

headers=$("$objdump" -p "$dll")
# Each name of the export table with its ordinal (index + base).
base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\)$/\1/p' <<<"$headers")
[[ -n "$base" ]] || fail "no export table"
exports=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/s/^\s*\[ *\([0-9]*\)\] \(.*\)$/\1 \2/p' <<<"$headers" |
          while read -r index name; do echo "$((index + base)) $name"; done | sort -n | tr '\n' ' ')
expected="1 OnCommand 2 QueryStatus 3 OnEvents 4 GetMenuTextID 5 GetStatusMessageID 6 GetBitmapID 7 PlugInProc "
[[ "$exports" == "$expected" ]] || fail "exports: $exports"

# What the user installs must need nothing beyond the system.
imports=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
[[ -n "$imports" ]] || fail "no imports found"
for name in $imports; do
    case "$name" in
        kernel32.dll|user32.dll|advapi32.dll|shlwapi.dll|gdi32.dll|comctl32.dll|shell32.dll|msvcrt.dll) ;;
        *) fail "depends on $name" ;;
    esac
done
