#!/usr/bin/env bash
# Bramblehook's one entry point for building and testing.
#   ./build.sh test   install what is missing (as root), build native, native-asan
#                     and win32, run every test, print one summary line
#   ./build.sh demo   build the DLL and the stand-in editor, run the shipped example
#   ./build.sh dist   build dist/Bramblehook-<version>.zip
#   ./build.sh bench  build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686 binutils-mingw-w64-i686
          wine wine32:i386 fonts-wine locales xvfb xauth fonts-ipafont-gothic
          imagemagick zip unzip)
JOBS=$(nproc 2>/dev/null || echo 2)

log() { printf '== %s\n' "$*"; }

missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

have_japanese_locale() {
    locale -a 2>/dev/null | grep -qiE '^ja_JP\.utf-?8$'
}

ensure_tools() {
    local missing
    missing=$(missing_packages)
    if [[ -n "$missing" ]] || ! have_japanese_locale; then
        if [[ $(id -u) -ne 0 ]]; then
            echo "Bramblehook needs packages or the ja_JP.UTF-8 locale that are missing. As root, run:" >&2
            echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${PACKAGES[*]}" >&2
            echo "  sed -i 's/^# *ja_JP.UTF-8/ja_JP.UTF-8/' /etc/locale.gen && locale-gen" >&2
            exit 1
        fi
        if [[ -n "$missing" ]]; then
            log "installing: $missing"
            dpkg --add-architecture i386
            apt-get update -q
            DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"
        fi
        if ! have_japanese_locale; then
            log "generating the ja_JP.UTF-8 locale"
            grep -q '^ja_JP.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
                echo 'ja_JP.UTF-8 UTF-8' >> /etc/locale.gen
            locale-gen >/dev/null
        fi
    fi
}

build_preset() {
    log "configure and build: $1"
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$JOBS"
}

# One wineserver for the whole run keeps process start fast; one virtual
# display serves every test that opens a window.
with_wine() {
    local prefix="$PWD/build/win32/wineprefix"
    # Create the prefix if needed and let that first server end, so that the
    # persistent one is the only server of the run (a client connecting to a
    # server that is just shutting down gets its connection reset).
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true  # left over from an interrupted run
    cmake/wine-session.sh "$prefix" || true
    WINEPREFIX="$prefix" timeout 120 wineserver -w || WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    WINEPREFIX="$prefix" wineserver -p
    cmake/wine-session.sh "$prefix" || true
    local rc=0
    xvfb-run -a -s "-screen 0 1280x1024x24" "$@" || rc=$?
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    return $rc
}

count_tests() {
    ctest --preset "$1" -N 2>/dev/null | sed -n 's/^Total Tests: //p'
}

cmd_test() {
    ensure_tools
    build_preset native
    build_preset native-asan
    build_preset win32
    local failed=() total=0 n
    for preset in native native-asan; do
        log "tests: $preset"
        ctest --preset "$preset" -j "$JOBS" || failed+=("$preset")
        n=$(count_tests "$preset"); total=$((total + ${n:-0}))
    done
    log "tests: win32 under Wine"
    # Under heavy parallel load Wine itself now and then crashes a process as
    # it exits, after its test has passed; a case gets one more run for that.
    # A real failure fails both runs.
    with_wine ctest --preset win32 -j "$JOBS" --repeat until-pass:2 || failed+=("win32")
    n=$(count_tests win32); total=$((total + ${n:-0}))
    if [[ ${#failed[@]} -eq 0 ]]; then
        echo "Bramblehook: all $total tests passed (native, native-asan, win32 under Wine)"
    else
        echo "Bramblehook: FAILED in ${failed[*]} ($total tests in all)"
        exit 1
    fi
}

# The benchmark of the real DLL under Wine, it and its wineserver pinned to
# one CPU: every registry request is a round trip to the server, and on one
# CPU its cost no longer depends on how fast the machine wakes a process.
cmd_bench() {
    ensure_tools
    build_preset win32
    local prefix="$PWD/build/win32/wineprefix"
    local cpu=$(( $(nproc) - 1 ))
    log "benchmark: build/win32/Bramblehook.dll under Wine, pinned to CPU $cpu"
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    local rc=0
    # The server that wine starts inherits the pinning.
    taskset -c "$cpu" cmake/wine-run.sh "$prefix" build/win32/bench/bramblehook_wine_bench.exe || rc=$?
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
    return $rc
}

case "${1:-test}" in
    test) cmd_test ;;
    bench) cmd_bench ;;
    demo|dist) ensure_tools; build_preset win32; exec "scripts/$1.sh" ;;
    *) echo "usage: $0 [test|demo|dist|bench]" >&2; exit 2 ;;
esac
