#!/usr/bin/env bash
# Bramblehook's one entry point for building and testing: ./build.sh help
# lists the commands.
set -euo pipefail
cd "$(dirname "$0")"
# What the builds and CTest say, cut down to what concerns the reader.
. scripts/quiet_output.sh

PACKAGES=(cmake make g++ googletest libgtest-dev libbenchmark-dev
          g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 binutils-mingw-w64-i686
          g++-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-win32 binutils-mingw-w64-x86-64
          wine wine32:i386 wine64 fonts-wine locales xvfb xauth fonts-ipafont-gothic
          imagemagick zip unzip clang-14 libclang-rt-14-dev)
JOBS=$(nproc 2>/dev/null || echo 2)

# Progress (each step, the build's own lines) only with VERBOSE=1; warnings,
# errors, failed tests and the summary line always. The builds do not see
# it: make would echo every command it runs.
SHOW_PROGRESS=${VERBOSE:-}
unset VERBOSE
verbose() { [[ -n "$SHOW_PROGRESS" && "$SHOW_PROGRESS" != 0 ]]; }
log() { if verbose; then printf '== %s\n' "$*"; fi; }

usage() {
    cat <<EOF
usage: ./build.sh [COMMAND]        no COMMAND means test
  test   install what is missing (as root), build native, native-asan, native-fuzz,
         win32 and win64, run every test (each fuzz target a short fixed number of
         runs); prints only the tests that fail, then one summary line
  demo   build both DLLs and stand-in editors (win32, win64), run the shipped
         examples under Wine: the old editor (32-bit), then today's editor (64-bit)
  dist   build both DLLs and the release packages dist/Bramblehook-<version>-x86.zip
         and dist/Bramblehook-<version>-x64.zip
  bench  build the win32 DLL and run its benchmark under Wine (ratios to baselines
         of the same run)
  screenshots  build win32, take the dialogs' pictures under Wine and copy them
         to docs/screenshots (the test run writes them only under build/)
  fuzz [SECONDS]  build native-fuzz and run every libFuzzer target for SECONDS
         (default 180), at most four at once; prints runs, coverage and findings
  help   this text (also -h, --help)
Every command prints warnings, errors and its results; VERBOSE=1 shows its
progress too (each step and the build's own lines). Each build's whole output
is kept in build/<preset>/build-output.log.
EOF
}

missing_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    echo "${missing[@]:-}"
}

# The tests run under Wine with a Japanese (code page 932) and an English
# (code page 1252) locale.
TEST_LOCALES=(ja_JP en_US)

have_test_locales() {
    local l
    for l in "${TEST_LOCALES[@]}"; do
        locale -a 2>/dev/null | grep -qiE "^$l\.utf-?8$" || return 1
    done
}

ensure_tools() {
    local missing
    missing=$(missing_packages)
    if [[ -n "$missing" ]] || ! have_test_locales; then
        if [[ $(id -u) -ne 0 ]]; then
            echo "Bramblehook needs packages or the ja_JP.UTF-8 and en_US.UTF-8 locales that are missing. As root, run:" >&2
            echo "  dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends ${PACKAGES[*]}" >&2
            echo "  sed -i -E 's/^# *((ja_JP|en_US).UTF-8)/\1/' /etc/locale.gen && locale-gen" >&2
            exit 1
        fi
        if [[ -n "$missing" ]]; then
            echo "== installing: $missing"
            dpkg --add-architecture i386
            # What apt-get says is kept, and shown when it fails.
            local apt_log
            apt_log=$(mktemp)
            if ! { apt-get update -q &&
                   DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${PACKAGES[@]}"; } \
                   >"$apt_log" 2>&1; then
                cat "$apt_log"
                echo "Bramblehook: apt-get could not install: $missing"
                exit 1
            fi
            rm -f "$apt_log"
        fi
        if ! have_test_locales; then
            log "generating the locales: ${TEST_LOCALES[*]/%/.UTF-8}"
            local l
            for l in "${TEST_LOCALES[@]}"; do
                grep -q "^$l.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null ||
                    echo "$l.UTF-8 UTF-8" >> /etc/locale.gen
            done
            locale-gen >/dev/null
        fi
    fi
}

# configure_and_build PRESET
# Configures only a new tree or one older than the presets: the build itself
# configures again when a CMake file changed, and every configuration makes
# CTest discover each test program's cases anew, under Wine a second apiece.
configure_and_build() {
    local stamp="build/$1/.configured"
    if [[ ! -f "$stamp" || CMakePresets.json -nt "$stamp" ]]; then
        # Its report (the preset's variables, the compilers found) only with
        # VERBOSE=1; its warnings and errors, on stderr, always.
        if verbose; then
            cmake --preset "$1" || return
        else
            cmake --preset "$1" >"build/$1/configure-output.log" || return
        fi
        touch "$stamp"
    fi
    cmake --build --preset "$1" -j "$JOBS"
}

# build_presets PRESET...: builds the presets at the same time, each one's
# whole output kept in build/PRESET/build-output.log, then shows each one's
# warnings and errors in turn (VERBOSE=1: everything); when one failed, says
# which in one line, with the first error, and stops.
build_presets() {
    local pids=() preset i failed=() shown
    if (($# == 1)) && verbose; then
        # One build, shown as it goes.
        mkdir -p "build/$1"
        log "configure and build: $1"
        configure_and_build "$1" 2>&1 | tee "build/$1/build-output.log" || failed+=("$1")
    else
        for preset in "$@"; do
            mkdir -p "build/$preset"
            log "configure and build: $preset"
            configure_and_build "$preset" >"build/$preset/build-output.log" 2>&1 &
            pids+=($!)
        done
        for i in "${!pids[@]}"; do
            preset=${*:i+1:1}
            wait "${pids[i]}" || failed+=("$preset")
            if verbose; then
                cat "build/$preset/build-output.log"
            else
                shown=$(build_quiet <"build/$preset/build-output.log")
                [[ -z "$shown" ]] || printf '== build of %s:\n%s\n' "$preset" "$shown"
            fi
        done
    fi
    if ((${#failed[@]} > 0)); then
        local names=${failed[*]}
        echo "Bramblehook: build of ${names// / and } failed: $(first_error "build/${failed[0]}/build-output.log")"
        exit 1
    fi
}
build_preset() { build_presets "$1"; }

# wine_tests PRESET: the tree's tests under Wine. The tree's Wine session
# (build/PRESET/wine-session: a display of its own, as DISPLAY is dropped so
# no window lands on the user's screen; one persistent server; the desktop
# held) is held over the whole CTest run, so that CTest's discovery of the
# cases, which comes before its fixture, runs in it too. Under heavy load
# Wine itself now and then crashes a process as it exits, after its test has
# passed; a case gets one more run for that. A real failure fails both runs.
# What the session's stop says (a server that crashed during the run) goes to
# build/PRESET/wine-session.log, apart from CTest's output.
wine_tests() {
    local rc=0
    env -u DISPLAY "build/$1/wine-session" start || {
        echo "$1: the tree's Wine session did not start"
        return 1
    }
    env -u DISPLAY ctest --preset "$1" -j "$JOBS" --repeat until-pass:2 || rc=$?
    env -u DISPLAY "build/$1/wine-session" stop >"build/$1/wine-session.log" 2>&1 || rc=1
    return $rc
}

# Without a display: a listing that has to discover a Windows tree's cases
# runs them under Wine, which must not open the user's display.
count_tests() {
    env -u DISPLAY ctest --preset "$1" -N 2>/dev/null | sed -n 's/^Total Tests: //p'
}

cmd_test() {
    ensure_tools
    build_preset native
    build_preset native-asan
    build_preset native-fuzz
    build_presets win32 win64
    local failed=() total=0 n
    # The Windows trees' tests run side by side, each in its own Wine
    # (32-bit for win32, 64-bit for win64) and prefix, and beside the native
    # ones; their output is shown one tree after the other.
    local wine_presets=(win32 win64) pids=() i
    for preset in "${wine_presets[@]}"; do
        wine_tests "$preset" >"build/$preset/test-output.log" 2>&1 &
        pids+=($!)
    done
    # Each tree's number of failed cases and the first of them (failures_only).
    local cases=0 first="" count name
    note_failures() {
        read -r count name <"build/$1/failures.txt" || return 0
        cases=$((cases + ${count:-0}))
        [[ -z "$first" && -n "$name" ]] && first="$name ($1)"
        return 0
    }
    # show_tests PRESET TEXT: what a tree's run said, under its name.
    show_tests() { if [[ -n "$2" ]]; then printf '== tests of %s:\n%s\n' "$1" "$2"; fi; }
    local said session
    for preset in native native-asan native-fuzz; do
        log "tests: $preset"
        said=$(ctest --preset "$preset" -j "$JOBS" 2>&1 | failures_only "build/$preset/failures.txt") || failed+=("$preset")
        show_tests "$preset" "$said"
        note_failures "$preset"
        n=$(count_tests "$preset"); total=$((total + ${n:-0}))
    done
    for i in "${!wine_presets[@]}"; do
        preset=${wine_presets[i]}
        log "tests: $preset under Wine"
        wait "${pids[i]}" || failed+=("$preset")
        # Without CTest's closing line the run broke off before or inside it:
        # all it wrote is the reason.
        if grep -q '% tests passed, ' "build/$preset/test-output.log"; then
            said=$(failures_only "build/$preset/failures.txt" <"build/$preset/test-output.log")
            note_failures "$preset"
        else
            said=$(cat "build/$preset/test-output.log")
        fi
        # The session's own words (wine-session: ...), not what its
        # programs print as the display goes.
        session=$(grep '^wine-session: ' "build/$preset/wine-session.log" 2>/dev/null || true)
        [[ -z "$session" ]] || said+=${said:+$'\n'}$session
        show_tests "$preset" "$said"
        n=$(count_tests "$preset"); total=$((total + ${n:-0}))
    done
    if [[ ${#failed[@]} -eq 0 ]]; then
        echo "Bramblehook: all $total tests passed (native, native-asan, native-fuzz, win32 and win64 under Wine)"
    else
        if ((cases > 0)); then
            echo "Bramblehook: FAILED in ${failed[*]}: $cases of $total tests failed, the first $first"
        else
            echo "Bramblehook: FAILED in ${failed[*]} ($total tests in all)"
        fi
        exit 1
    fi
}

FUZZ_TARGETS=(load round_trip dispatch text_answer log_path editor conditions)
# The longest input of each target: enough for its layout, and small enough
# that a run stays fast.
declare -A FUZZ_MAX_LEN=([load]=1024 [round_trip]=1024 [dispatch]=256 [text_answer]=4096
                         [log_path]=4096 [editor]=4096 [conditions]=4096)

# Every fuzz target for a time, at most four at once (one core each). The
# corpus grows in the build tree, seeded from fuzz/corpus; an input that
# breaks an invariant or trips a sanitizer is kept in build/native-fuzz/findings.
cmd_fuzz() {
    local seconds=${1:-180}
    [[ $seconds =~ ^[0-9]+$ ]] || { echo "usage: $0 fuzz [seconds]" >&2; exit 2; }
    ensure_tools
    build_preset native-fuzz
    local dir=build/native-fuzz t running=0 found=0
    mkdir -p "$dir/findings"
    log "fuzzing ${FUZZ_TARGETS[*]} for $seconds s each"
    for t in "${FUZZ_TARGETS[@]}"; do
        if ((running == 4)); then wait -n || true; running=$((running - 1)); fi
        mkdir -p "$dir/corpus/$t"
        # A short malloc stack and a smaller quarantine: faster runs, and a
        # use after free of what a run just freed is still found.
        ASAN_OPTIONS=malloc_context_size=5:quarantine_size_mb=64 \
            "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN[$t]}" \
            -timeout=20 -print_final_stats=1 -dict="$dir/fuzz/bramblehook.dict" \
            -artifact_prefix="$dir/findings/$t-" "$dir/corpus/$t" "fuzz/corpus/$t" \
            > "$dir/fuzz-$t.log" 2>&1 &
        running=$((running + 1))
    done
    wait || true
    for t in "${FUZZ_TARGETS[@]}"; do
        local last runs finding
        last=$(grep -E '^#[0-9]+' "$dir/fuzz-$t.log" | tail -n 1)
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz-$t.log")
        # A slow input is written out too, but it is no finding.
        finding=$(sed -n 's/.*Test unit written to //p' "$dir/fuzz-$t.log" | grep -v 'slow-unit-' || true)
        printf '%-12s %s runs, %s\n' "$t" "${runs:-?}" \
            "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' <<<"$last" || echo 'no coverage line')"
        if [[ -n "$finding" ]]; then
            found=1
            echo "  FINDING: $finding (see $dir/fuzz-$t.log)"
        fi
    done
    if ((found)); then
        echo "Bramblehook fuzzing: findings above"
        exit 1
    fi
    echo "Bramblehook fuzzing: no finding"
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
    taskset -c "$cpu" env -u DISPLAY build/win32/wine-session run build/win32/bench/bramblehook_wine_bench.exe
}

# The dialogs' pictures for the documentation: the test ui_screenshots takes
# them into the build tree, and only this command puts them into docs/.
cmd_screenshots() {
    ensure_tools
    build_preset win32
    local pngs=build/win32/tests/ui/screenshots/png
    env -u DISPLAY build/win32/wine-session start
    local rc=0
    BRAMBLEHOOK_SCREENSHOTS_FRESH=1 env -u DISPLAY ctest --preset win32 -R '^ui_screenshots$' --output-on-failure \
        >/dev/null || rc=$?
    env -u DISPLAY build/win32/wine-session stop
    if ((rc != 0)); then
        echo "Bramblehook: the screenshots could not be taken (ctest --preset win32 -R ui_screenshots)"
        exit 1
    fi
    # Only the pictures the code draws now: one it no longer takes goes.
    mkdir -p docs/screenshots
    rm -f docs/screenshots/*.png
    cp "$pngs"/*.png docs/screenshots/
    echo "docs/screenshots: $(cd "$pngs" && ls -- *.png | tr '\n' ' ')"
}

case "${1:-test}" in
    test) cmd_test ;;
    screenshots) cmd_screenshots ;;
    bench) cmd_bench ;;
    fuzz) cmd_fuzz "${2:-180}" ;;
    demo) ensure_tools; build_preset win32; build_preset win64; exec scripts/demo.sh ;;
    dist) ensure_tools; build_preset win32; build_preset win64; exec scripts/dist.sh ;;
    help|-h|--help) usage ;;
    *) echo "build.sh: unknown command \"$1\"" >&2; usage >&2; exit 2 ;;
esac
