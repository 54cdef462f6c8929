#!/bin/sh
# The Wine session of a build tree's test run, in one place for CTest's
# fixture and for build.sh.
# Usage: wine-session.sh start PREFIX [KEEPER]   bring it up
#        wine-session.sh stop PREFIX             end what start started
#        wine-session.sh run PREFIX PROGRAM...   start, run PROGRAM, stop
#
# start gives the run:
# - a virtual display (Xvfb) when DISPLAY is not set, which wine-run.sh finds;
# - one persistent wineserver, so that programs start fast and services are
#   started once (never `wineboot` on a live prefix: a second service manager
#   makes every later service start wait ten seconds);
# - with KEEPER (tests/support/WineDesktop.cpp), a program that holds the
#   desktop: Wine ends the desktop a moment after its last program and starts
#   it again for the next window, at a cost to every program that comes then.
# What start started is recorded in PREFIX.session/, and stop ends only that;
# a session left by an interrupted run is ended first.
# Nothing started here keeps this script's output open: CTest waits for it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

command=$1 prefix=$2
shift 2
state="$prefix.session"

# alive PIDFILE WORD: the recorded process still runs and is the one meant.
alive() {
    [ -s "$1" ] || return 1
    pid=$(cat "$1")
    grep -q "$2" "/proc/$pid/cmdline" 2>/dev/null
}

stop_session() {
    [ -d "$state" ] || return 0
    if alive "$state/keeper" wine_desktop; then kill "$(cat "$state/keeper")" 2>/dev/null || true; fi
    if [ -f "$state/server" ]; then
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    fi
    if alive "$state/xvfb" Xvfb; then kill "$(cat "$state/xvfb")" 2>/dev/null || true; fi
    rm -rf "$state"
}

# wait_for FILE SECONDS: until FILE has content.
wait_for() {
    tenths=$(($2 * 10))
    while [ ! -s "$1" ] && [ "$tenths" -gt 0 ]; do
        sleep 0.1
        tenths=$((tenths - 1))
    done
    [ -s "$1" ]
}

start_session() {
    stop_session
    mkdir -p "$(dirname "$prefix")"
    mkdir "$state"
    if [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display and writes its number to the file.
        setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
            3>"$state/display" </dev/null >/dev/null 2>&1 &
        echo $! >"$state/xvfb"
        wait_for "$state/display" 30 || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
    fi
    wine_environment "$prefix"
    wine_prepare "$prefix"
    # 0: started here; 2: a server of the prefix runs already, and stays.
    rc=0
    wineserver -p </dev/null >/dev/null 2>&1 || rc=$?
    case $rc in
        0) touch "$state/server" ;;
        2) ;;
        *) echo "wine-session: wineserver failed ($rc)" >&2; exit 1 ;;
    esac
    if [ $# -gt 0 ]; then
        # The keeper gets the ready file as a Windows path: drive Z: is the root.
        ready="$state/desktop-ready"
        setsid "$here/wine-run.sh" "$prefix" "$1" "Z:$(printf '%s' "$ready" | tr / '\\')" \
            </dev/null >/dev/null 2>&1 &
        echo $! >"$state/keeper"
        wait_for "$ready" 120 || { echo "wine-session: the desktop did not come up" >&2; exit 1; }
    fi
}

case $command in
    start) start_session "$@" ;;
    stop) stop_session ;;
    run)
        start_session
        rc=0
        "$here/wine-run.sh" "$prefix" "$@" || rc=$?
        stop_session
        exit $rc
        ;;
    *) echo "usage: $0 start|stop|run PREFIX ..." >&2; exit 2 ;;
esac
