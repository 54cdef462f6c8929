#!/usr/bin/env bash
# Bramblehook's one entry point for building and testing: ./build.sh help
# lists the commands.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686 binutils-mingw-w64-i686
          g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64
          wine wine32:i386 wine64 fonts-wine locales xvfb xauth fonts-ipafont-gothic
          imagemagick zip unzip)
JOBS=$(nproc 2>/dev/null || echo 2)

log() { printf '== %s\n' "$*"; }

usage() {
    cat <<EOF
usage: ./build.sh [COMMAND]        no COMMAND means test
  test   install what is missing (as root), build native, native-asan, win32 and
         win64, run every test; prints only the tests that fail, then one summary line
  demo   build both DLLs and stand-in editors (win32, win64), run the shipped
         examples under Wine: the old editor (32-bit), then today's editor (64-bit)
  dist   build both DLLs and the release packages dist/Bramblehook-<version>-x86.zip
         and dist/Bramblehook-<version>-x64.zip
  bench  build the win32 DLL and run its benchmark under Wine (ratios to baselines
         of the same run)
  help   this text (also -h, --help)
EOF
}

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

# Passes on from CTest's output only what concerns failed tests: their
# result lines, their output (printed right after the line), and CTest's
# closing list of them.
failures_only() {
    awk '
        /^Test project / { next }
        /^ +Start +[0-9]+: / { show = 0; next }
        /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = !/ Passed /; if (show) print; next }
        /% tests passed, / { closing = !/^100% /; show = 0 }
        closing || show { print }
    '
}

count_tests() {
    ctest --preset "$1" -N 2>/dev/null | sed -n 's/^Total Tests: //p'
}

cmd_test() {
    ensure_tools
    build_preset native
    build_preset native-asan
    build_preset win32
    build_preset win64
    local failed=() total=0 n
    for preset in native native-asan; do
        log "tests: $preset"
        ctest --preset "$preset" -j "$JOBS" | failures_only || failed+=("$preset")
        n=$(count_tests "$preset"); total=$((total + ${n:-0}))
    done
    # Under heavy parallel load Wine itself now and then crashes a process as
    # it exits, after its test has passed; a case gets one more run for that.
    # A real failure fails both runs. The Wine session (cmake/wine-session.sh)
    # comes up in CTest's fixture; without DISPLAY it takes a display of its
    # own, so no window of the run lands on the user's screen. Each tree has
    # its own Wine and prefix: 32-bit for win32, 64-bit for win64.
    for preset in win32 win64; do
        log "tests: $preset under Wine"
        env -u DISPLAY ctest --preset "$preset" -j "$JOBS" --repeat until-pass:2 | failures_only || failed+=("$preset")
        n=$(count_tests "$preset"); total=$((total + ${n:-0}))
    done
    if [[ ${#failed[@]} -eq 0 ]]; then
        echo "Bramblehook: all $total tests passed (native, native-asan, win32 and win64 under Wine)"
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
    # The server that the session starts inherits the pinning.
    taskset -c "$cpu" env -u DISPLAY cmake/wine-session.sh run "$prefix" build/win32/bench/bramblehook_wine_bench.exe
}

case "${1:-test}" in
    test) cmd_test ;;
    bench) cmd_bench ;;
    demo) ensure_tools; build_preset win32; build_preset win64; exec scripts/demo.sh ;;
    dist) ensure_tools; build_preset win32; build_preset win64; exec scripts/dist.sh ;;
    help|-h|--help) usage ;;
    *) echo "build.sh: unknown command \"$1\"" >&2; usage >&2; exit 2 ;;
esac
