#!/usr/bin/env bash
# The demo, in both editors: the stand-in editor plays the old editor with the
# 32-bit Bramblehook.dll (examples/demo.script), then today's editor with the
# 64-bit one (examples/today.script, which saves documents with a macro bound
# before saving), each under Wine with the real DLL in a registry hive of its
# own, and prints what the editor ran, the lines of Bramblehook.log and a
# closing summary.
# ./build.sh demo builds the win32 and win64 presets first; BRAMBLEHOOK_BUILD
# and BRAMBLEHOOK_BUILD64 name other build trees of those presets. Without a
# 64-bit build, today's editor is played by the 32-bit one, and the demo says so.
set -euo pipefail
cd "$(dirname "$0")/.."

build32=${BRAMBLEHOOK_BUILD:-$PWD/build/win32}
build64=${BRAMBLEHOOK_BUILD64:-$PWD/build/win64}

have_build() { [[ -f "$1/Bramblehook.dll" && -f "$1/bramblehook_editor.exe" && -x "$1/wine-session" ]]; }

have_build "$build32" || { echo "demo: $build32 lacks the DLL or the editor; run ./build.sh demo" >&2; exit 1; }
today_build=$build64
today_note="64-bit"
if ! have_build "$build64"; then
    today_build=$build32
    today_note="32-bit: no 64-bit build at $build64, so the 32-bit editor and DLL play today's editor"
fi

total=0

# run_part TITLE BUILD SCRIPT FOLDER [WHERE [UNINSTALLED]]
# WHERE: where the settings were read, for the summary; by default the registry.
# UNINSTALLED: the script ends with an uninstall, which deletes the log: its
# lines were shown before, and the file must be gone.
run_part() {
    local title=$1 build=$2 script=$3 demo=$4
    local where=${5:-"from HKCU\\Software\\EmSoft\\EmEditorPlugIns\\kestu\\Bramblehook"}
    local uninstalled=${6:-}
    # A fresh folder with the DLL, the script and the macro files, so that the
    # log starts empty and lies beside the DLL as it would in the editor.
    rm -rf "$demo"
    mkdir -p "$demo"
    cp "$build/Bramblehook.dll" "examples/$script" "$demo/"
    cp -r examples/macros "$demo/"

    local hive="demo-$$-${script%.script}"
    local output="$demo/output.txt"
    echo "== Bramblehook demo, $title: $build/Bramblehook.dll in the stand-in editor under Wine"
    # The editor's output goes to a file: Wine's helper processes may outlive it
    # holding its handles, which would keep a pipe open. The tree's own
    # session command runs it under the tree's Wine and prefix, with a display
    # of its own.
    env -u DISPLAY "$build/wine-session" run "$build/bramblehook_editor.exe" \
        --hive "$hive" --drop-hive --utf8 --script "$demo/$script" >"$output" 2>&1 || {
            cat "$output"
            echo "demo: the stand-in editor failed" >&2
            exit 1
        }
    tr -d '\r' <"$output" | tee "$demo/output.log"

    local ran logged file_lines
    # By 0x816 or EE_RUN_MACRO (0x85F), a run is told as "run My Macro n: path".
    ran=$(grep -c '^run My Macro ' "$demo/output.log" || true)
    logged=$(grep -c '^  | ' "$demo/output.log" || true)
    file_lines=$(tr -d '\r' <"$demo/Bramblehook.log" 2>/dev/null | grep -c . || true)
    echo
    echo "== Summary, $title"
    echo "  macros the editor was made to run: $ran (messages 0x816 or 0x85F sent by Bramblehook.dll)"
    if [[ -n "$uninstalled" ]]; then
        if [[ -e "$demo/Bramblehook.log" ]]; then
            echo "demo: the uninstall left $demo/Bramblehook.log" >&2
            exit 1
        fi
        file_lines=$logged
        echo "  lines of $demo/Bramblehook.log shown before the uninstall deleted it: $logged"
    else
        echo "  lines in $demo/Bramblehook.log: $file_lines (written by the DLL; one per run macro)"
    fi
    echo "  settings: read by the DLL $where"
    echo "            in the private hive HKCU\\Software\\BramblehookHives\\$hive (removed again)"
    if [[ "$ran" -eq 0 || "$ran" -ne "$logged" || "$ran" -ne "$file_lines" ]]; then
        echo "demo: the macros run and the log do not agree" >&2
        exit 1
    fi
    echo
    total=$((total + ran))
}

run_part "the old editor (32-bit)" "$build32" demo.script "$build32/demo"
run_part "today's editor ($today_note)" "$today_build" today.script "$today_build/demo-today"
run_part "a portable editor ($today_note)" "$today_build" portable.script "$today_build/demo-portable" \
    "through EE_REG_QUERY_VALUE from eePlugins.ini beside it (taken once from the registry, which stayed byte for byte as it was)" \
    uninstalled
echo "Bramblehook demo: $total macros run in the three editors, as many log lines, all from the DLLs"
