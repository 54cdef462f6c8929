#!/bin/sh
# The Wine session of a build tree's test run, in one place for CTest's
# fixture, build.sh and the demo (each build tree has it as its own
# `wine-session` command, cmake/WineCommands.cmake).
# Usage: wine-session.sh start PREFIX [KEEPER]   bring it up, or join it
#        wine-session.sh stop PREFIX             leave it; the last one out ends it
#        wine-session.sh run PREFIX PROGRAM...   start, run PROGRAM, stop
#
# start gives the run:
# - a virtual display (Xvfb) when DISPLAY is not set, which wine-run.sh finds;
# - one persistent wineserver, so that programs start fast and services are
#   started once (never `wineboot` on a live prefix: a second service manager
#   makes every later service start wait ten seconds); what it says goes to
#   PREFIX.server.log, and stop fails when it ended before (it crashed): every
#   program of the prefix that ran then hangs or breaks off, so the run's
#   results cannot be trusted;
# - with KEEPER (tests/support/WineDesktop.cpp), a program that holds the
#   desktop: Wine ends the desktop a moment after its last program and starts
#   it again for the next window, at a cost to every program that comes then.
# The session is held by the processes that started or joined it (the
# caller's parent: build.sh, or CTest for its fixtures), so build.sh can hold
# it over CTest's discovery of the tests, which comes before the fixture.
# What start started is recorded in PREFIX.session/, and the last holder's
# stop ends only that; a session whose holders have all gone (an interrupted
# run) is ended by the next start.
# Nothing started here keeps this script's output open: CTest waits for it.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/wine-env.sh"

command=$1 prefix=$2
shift 2
state="$prefix.session"
holder=$PPID

# alive PIDFILE WORD: the recorded process still runs and is the one meant.
alive() {
    [ -s "$1" ] || return 1
    pid=$(cat "$1")
    grep -q "$2" "/proc/$pid/cmdline" 2>/dev/null
}

# holders_left: drops holders that have gone; true while one is left.
holders_left() {
    [ -f "$state/holders" ] || return 1
    left=
    for pid in $(cat "$state/holders"); do
        [ -d "/proc/$pid" ] && left="$left $pid"
    done
    printf '%s\n' $left >"$state/holders"
    [ -n "$left" ]
}

leave_session() {
    [ -d "$state" ] || return 0
    crashed=0
    # Only end_session ends the server that start started.
    if [ -s "$state/server" ] && ! alive "$state/server" wineserver; then
        echo "wine-session: the wineserver of $prefix ended during the session; what it said: $prefix.server.log" >&2
        crashed=1
    fi
    if [ -f "$state/holders" ]; then
        grep -vx "$holder" "$state/holders" >"$state/holders.new" || true
        mv "$state/holders.new" "$state/holders"
    fi
    holders_left || end_session
    return $crashed
}

# prefix_programs: the Wine programs of the prefix that still run.
prefix_programs() {
    for proc in /proc/[0-9]*; do
        case $(cat "$proc/comm" 2>/dev/null) in *.exe | wine*) ;; *) continue ;; esac
        { tr '\0' '\n' <"$proc/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix" && echo "${proc#/proc/}"
    done
    return 0
}

end_session() {
    [ -d "$state" ] || return 0
    if alive "$state/keeper" wine_desktop; then kill "$(cat "$state/keeper")" 2>/dev/null || true; fi
    if [ -f "$state/server" ]; then
        WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
        WINEPREFIX="$prefix" wineserver -w 2>/dev/null || true
    fi
    if alive "$state/xvfb" Xvfb; then
        # The display goes last: a program still on it when it goes says
        # "X connection to :N broken" on whatever output it has. The
        # programs end by themselves once their server is gone.
        tenths=50
        while [ -n "$(prefix_programs)" ] && [ "$tenths" -gt 0 ]; do
            sleep 0.1
            tenths=$((tenths - 1))
        done
        for pid in $(prefix_programs); do kill -KILL "$pid" 2>/dev/null || true; done
        kill "$(cat "$state/xvfb")" 2>/dev/null || true
    fi
    rm -rf "$state"
}

# server_pid: the prefix's running wineserver, found by its working
# directory, which Wine names after the prefix's device and inode.
server_pid() {
    dir="server-$(stat -c %D "$prefix")-$(printf %x "$(stat -c %i "$prefix")")"
    for proc in /proc/[0-9]*; do
        case $(cat "$proc/comm" 2>/dev/null) in wineserver*) ;; *) continue ;; esac
        case $(readlink "$proc/cwd" 2>/dev/null) in */"$dir") echo "${proc#/proc/}"; return 0 ;; esac
    done
    return 0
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
    if [ -d "$state" ] && holders_left; then
        echo "$holder" >>"$state/holders"
        return 0
    fi
    end_session
    mkdir -p "$(dirname "$prefix")"
    mkdir "$state"
    # A start that fails part-way leaves nothing running (its display above all).
    trap end_session EXIT
    echo "$holder" >"$state/holders"
    if [ -z "${DISPLAY:-}" ]; then
        # Xvfb picks a free display and writes its number to the file.
        setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
            3>"$state/display" </dev/null >/dev/null 2>&1 &
        echo $! >"$state/xvfb"
        wait_for "$state/display" 30 || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
    fi
    wine_environment "$prefix"
    wine_prepare "$prefix"
    # A server still running here is a passing one (CTest's discovery of the
    # tests before this fixture ran starts one): a program that connects to
    # it as it shuts down gets its connection reset, and it would stay the
    # run's server instead of a persistent one.
    wineserver -k 2>/dev/null || true
    # 0: started here; 2: another one came up meanwhile, and stays.
    rc=0
    wineserver -p </dev/null >/dev/null 2>"$prefix.server.log" || rc=$?
    case $rc in
        0) server_pid >"$state/server" ;;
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
    trap - EXIT
}

case $command in
    start) start_session "$@" ;;
    stop) leave_session ;;
    run)
        holder=$$
        start_session
        rc=0
        "$here/wine-run.sh" "$prefix" "$@" || rc=$?
        leave_session || [ "$rc" -ne 0 ] || rc=1
        exit $rc
        ;;
    *) echo "usage: $0 start|stop|run PREFIX ..." >&2; exit 2 ;;
esac
