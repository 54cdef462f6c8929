#!/usr/bin/env bash
# The demo: the stand-in editor runs examples/demo.script under Wine with the
# real Bramblehook.dll, in a registry hive of its own, and prints what the
# editor ran, the lines of Bramblehook.log and a closing summary.
# ./build.sh demo builds the win32 preset first; BRAMBLEHOOK_BUILD names
# another build tree of that preset.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BRAMBLEHOOK_BUILD:-$PWD/build/win32}
for f in Bramblehook.dll bramblehook_editor.exe; do
    [[ -f "$build/$f" ]] || { echo "demo: $build/$f is missing; run ./build.sh demo" >&2; exit 1; }
done

# A fresh folder with the DLL, the script and the macro files, so that the
# log starts empty and lies beside the DLL as it would in the editor.
demo="$build/demo"
rm -rf "$demo"
mkdir -p "$demo"
cp "$build/Bramblehook.dll" examples/demo.script "$demo/"
cp -r examples/macros "$demo/"

hive="demo-$$"
output="$demo/output.txt"
echo "== Bramblehook demo: $build/Bramblehook.dll in the stand-in editor under Wine"
# The editor's output goes to a file: Wine's helper processes may outlive it
# holding its handles, which would keep a pipe open. The session gives it a
# display of its own (cmake/wine-session.sh).
env -u DISPLAY cmake/wine-session.sh run "$build/wineprefix" "$build/bramblehook_editor.exe" \
    --hive "$hive" --drop-hive --utf8 --script "$demo/demo.script" >"$output" 2>&1 || {
        cat "$output"
        echo "demo: the stand-in editor failed" >&2
        exit 1
    }
tr -d '\r' <"$output" | tee "$demo/output.log"

ran=$(grep -c '^run My Macro ' "$demo/output.log" || true)
logged=$(grep -c '^  | ' "$demo/output.log" || true)
file_lines=$(tr -d '\r' <"$demo/Bramblehook.log" 2>/dev/null | grep -c . || true)
echo
echo "== Summary"
echo "  macros the editor was made to run: $ran (messages 0x816 sent by Bramblehook.dll)"
echo "  lines in $demo/Bramblehook.log: $file_lines (written by the DLL; one per run macro)"
echo "  settings: read by the DLL from HKCU\\Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook"
echo "            in the private hive HKCU\\Software\\BramblehookHives\\$hive (removed again)"
if [[ "$ran" -eq 0 || "$ran" -ne "$logged" || "$ran" -ne "$file_lines" ]]; then
    echo "demo: the macros run and the log do not agree" >&2
    exit 1
fi
echo "Bramblehook demo: $ran macros run, $file_lines log lines, all from the DLL"
