#!/bin/sh
# Runs a Windows program under Wine in the build tree's private prefix.
# Usage: wine-run.sh PREFIX PROGRAM [ARGS...]
# The prefix is created on first use, once, even when tests start in parallel.
prefix=$1
shift
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export LC_ALL=ja_JP.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
if [ ! -f "$prefix/.bramblehook-ready" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.bramblehook-ready" ]; then
            wineboot --init >/dev/null 2>&1
            # No window manager runs on the virtual display: without this Wine
            # waits for one, seconds per window.
            wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            wineserver -w
            touch "$prefix/.bramblehook-ready"
        fi
    ) 9>"$prefix.lock"
fi
exec wine "$@"
