# Sourced by wine-run.sh and wine-session.sh: the environment of a build
# tree's Wine and the one-time creation of its prefix.
#
# The build tree's toolchain names its Wine (cmake/mingw-w64-*.cmake):
#   BRAMBLEHOOK_WINE      the loader that runs the programs (default: wine)
#   BRAMBLEHOOK_WINEARCH  the architecture a new prefix gets (default: win32)

# wine_environment PREFIX: everything a program of the prefix runs with.
# Without a display of its own it takes the one the prefix's session started.
# Wine takes each process's ANSI code page from that process's locale: Japanese
# (932) unless BRAMBLEHOOK_LOCALE names another (en_US.UTF-8: 1252); one
# server serves processes of either.
wine_environment() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export LC_ALL="${BRAMBLEHOOK_LOCALE:-ja_JP.UTF-8}"
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    wine="${BRAMBLEHOOK_WINE:-wine}"
    if [ -z "${DISPLAY:-}" ] && [ -s "$1.session/display" ]; then
        DISPLAY=":$(cat "$1.session/display")"
        export DISPLAY
    fi
}

# wine_prepare PREFIX: creates the prefix on first use, once, even when
# programs start in parallel. Returns with no server left running, so that the
# next program (or the session's persistent server) starts a fresh one.
wine_prepare() {
    [ -f "$1/.bramblehook-ready" ] && return 0
    mkdir -p "$(dirname "$1")"
    (
        flock 9
        if [ ! -f "$1/.bramblehook-ready" ]; then
            # wineboot may crash on its way out on a loaded machine, with the
            # prefix nearly made; a second run finishes it.
            wine_step "$1" wineboot env WINEARCH="${BRAMBLEHOOK_WINEARCH:-win32}" "$wine" wineboot --init
            # No window manager runs on the virtual display: without this Wine
            # waits for one, seconds per window.
            wine_step "$1" "reg add" "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
            wineserver -w
            touch "$1/.bramblehook-ready"
        fi
    ) 9>"$1.lock"
}

# wine_step PREFIX WHAT COMMAND...: runs a step of the prefix's making with its
# output kept in PREFIX.prepare.log, once more when it fails; when the second
# run fails too, says so with that output and fails.
wine_step() {
    step_prefix=$1 step_what=$2
    shift 2
    for attempt in 1 2; do
        step_rc=0
        "$@" >"$step_prefix.prepare.log" 2>&1 || step_rc=$?
        [ "$step_rc" -eq 0 ] && return 0
        wineserver -k 2>/dev/null || true
        wineserver -w 2>/dev/null || true
    done
    echo "wine-session: $step_what failed twice ($step_rc) making $step_prefix; its output:" >&2
    cat "$step_prefix.prepare.log" >&2
    return 1
}
