#!/usr/bin/env bash
# What ./build.sh shows of the builds and of CTest (scripts/quiet_output.sh),
# fed with output as make, the compilers, windres, the linker, CMake and CTest
# write it: progress goes, warnings and errors stay, a failed build is named by
# its first error, and each failed case is shown once, without CTest's list.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
. "$here/scripts/quiet_output.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The functions make paths relative to the working folder, as build.sh's
# checkout is.
cd "$work"
failures=0
# expect CASE GOT WANTED
expect() {
    if [[ "$2" != "$3" ]]; then
        printf 'quiet_output_test: %s\n--- got:\n%s\n--- wanted:\n%s\n' "$1" "$2" "$3" >&2
        failures=$((failures + 1))
    fi
}

# A build with a warning: its three lines stay, with relative paths; the
# configure report, progress and make's directories go.
cat >build.log <<EOF
-- Configuring done
[  3%] Building CXX object tests/CMakeFiles/x.dir/A.cpp.o
Consolidate compiler generated dependencies of target x
gmake[2]: Entering directory '$PWD/build/native'
$PWD/tests/A.cpp: In function 'void f()':
$PWD/tests/A.cpp:145:20: warning: suggest explicit braces [-Wdangling-else]
  145 |     if (a) EXPECT_EQ(b, c);
[ 50%] Linking CXX executable x
gmake[2]: Leaving directory '$PWD/build/native'
[100%] Built target x
EOF
expect "a warning" "$(build_quiet <build.log)" "tests/A.cpp: In function 'void f()':
tests/A.cpp:145:20: warning: suggest explicit braces [-Wdangling-else]
  145 |     if (a) EXPECT_EQ(b, c);"
expect "nothing to say" "$(printf '[ 10%%] Building x\n[100%%] Built target x\n' | build_quiet)" ""

# The first error of each kind of failed build, as the summary line names it.
# Each case: a name, then the build's output up to a line "--", then the
# error wanted.
while IFS= read -r name; do
    : >case.log
    while IFS= read -r line && [[ "$line" != -- ]]; do printf '%s\n' "${line//@/$PWD}" >>case.log; done
    IFS= read -r wanted
    expect "first error: $name" "$(first_error case.log)" "$wanted"
done <<'EOF'
a resource script
[ 40%] Building RC object CMakeFiles/Bramblehook.dir/res/Bramblehook.rc.obj
x86_64-w64-mingw32-windres: @/res/Bramblehook.rc:212: syntax error
gmake[2]: *** [CMakeFiles/Bramblehook.dir/build.make:76: CMakeFiles/Bramblehook.dir/res/Bramblehook.rc.obj] Error 1
gmake[1]: *** [CMakeFiles/Makefile2:420: CMakeFiles/Bramblehook.dir/all] Error 2
gmake: *** [Makefile:146: all] Error 2
--
res/Bramblehook.rc:212: syntax error
a compiler error after a warning
@/plugin/A.cpp: In function 'int f()':
@/plugin/A.cpp:3:9: warning: unused variable 'y' [-Wunused-variable]
@/plugin/A.cpp:5:12: error: 'x' was not declared in this scope
@/plugin/A.cpp:7:1: error: expected ';' before '}' token
gmake[2]: *** [plugin/CMakeFiles/a.dir/build.make:76: plugin/CMakeFiles/a.dir/A.cpp.o] Error 1
--
plugin/A.cpp:5:12: error: 'x' was not declared in this scope
a missing header
@/ui/B.cpp:2:10: fatal error: Missing.h: No such file or directory
compilation terminated.
--
ui/B.cpp:2:10: fatal error: Missing.h: No such file or directory
a link
/usr/bin/x86_64-w64-mingw32-ld: CMakeFiles/t.dir/T.cpp.obj:T.cpp:(.text+0x1c): undefined reference to `Gone()'
collect2: error: ld returned 1 exit status
--
/usr/bin/x86_64-w64-mingw32-ld: CMakeFiles/t.dir/T.cpp.obj:T.cpp:(.text+0x1c): undefined reference to `Gone()'
a configuration
CMake Error at tests/CMakeLists.txt:12 (add_executable):
  Cannot find source file:

    Gone.cpp
--
CMake Error at tests/CMakeLists.txt:12 (add_executable): Cannot find source file:
nothing but make
gmake: *** [Makefile:146: all] Error 2
--
see case.log
EOF

# CTest under --repeat until-pass:2: a case that fails twice is shown once,
# with its last run's output; one that passes on its second run is named in
# one line; passing cases and CTest's closing list do not show.
cat >ctest.log <<'EOF'
Test project /somewhere/build/win32
        Start   1: wine_session
  1/4 Test   #1: wine_session .....................   Passed    0.01 sec
        Start   7: Suite.Flaky
        Start   9: Suite.Broken
  2/4 Test   #9: Suite.Broken .....................***Failed    0.24 sec
first run's output
        Start   9: Suite.Broken
      Test   #9: Suite.Broken .....................***Failed    0.34 sec
second run's output
      Test   #7: Suite.Flaky ......................***Exception: SegFault  0.20 sec
crashed at exit
  3/4 Test   #7: Suite.Flaky ......................   Passed    0.30 sec
        Start   2: wine_session_end
  4/4 Test   #2: wine_session_end .................   Passed    0.04 sec

75% tests passed, 1 tests failed out of 4

Total Test time (real) =  29.20 sec

The following tests FAILED:
	  9 - Suite.Broken (Failed)
Errors while running CTest
EOF
expect "failed cases" "$(failures_only summary.txt <ctest.log)" "      Test   #9: Suite.Broken .....................***Failed    0.34 sec
second run's output
Suite.Flaky failed once and passed on its second run"
expect "their count and the first" "$(cat summary.txt)" "1 Suite.Broken"
printf '  1/1 Test #1: A.B ...   Passed    0.01 sec\n\n100%% tests passed, 0 tests failed out of 1\n' >passed.log
expect "all passed" "$(failures_only summary.txt <passed.log)" ""
expect "none failed" "$(cat summary.txt)" "0 "

if ((failures > 0)); then
    echo "quiet_output_test: $failures cases failed" >&2
    exit 1
fi
echo "quiet_output_test: every case as wanted"
