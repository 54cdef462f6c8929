# Sourced by wine-run.sh and wine-session.sh: the environment of a build
# tree's Wine and the one-time creation of its prefix.
#
# The build tree's toolchain names its Wine (cmake/mingw-w64-*.cmake):
#   BRAMBLEHOOK_WINE      the loader that runs the programs (default: wine)
#   BRAMBLEHOOK_WINEARCH  the architecture a new prefix gets (default: win32)

# wine_environment PREFIX: everything a program of the prefix runs with.
# Without a display of its own it takes the one the prefix's session started.
wine_environment() {
    export WINEPREFIX="$1"
    export WINEDEBUG=-all
    export LC_ALL=ja_JP.UTF-8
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
            WINEARCH="${BRAMBLEHOOK_WINEARCH:-win32}" "$wine" wineboot --init >/dev/null 2>&1
            # No window manager runs on the virtual display: without this Wine
            # waits for one, seconds per window.
            "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
            wineserver -w
            touch "$1/.bramblehook-ready"
        fi
    ) 9>"$1.lock"
}
