# Sourced by build.sh: what the builds and CTest say, cut down to what
# concerns the reader (tests/scripts/quiet_output_test.sh pins it). Paths are
# made relative to the working folder, the sources' root.

# build_quiet: passes on from a build's output what is neither progress nor
# make's echo of a failure (the summary line says that): the warnings and
# errors, with the lines the compiler adds to them, their paths relative to
# the sources.
build_quiet() {
    { grep -v -E -e '^\[ *[0-9]+%\] ' -e '^-- ' -e '^(Consolidate compiler generated|Scanning) dependencies of target ' \
                 -e '^g?make(\[[0-9]+\])?: (Entering|Leaving) directory ' -e '^g?make(\[[0-9]+\])?: \*\*\* ' || true; } |
        awk -v here="$PWD/" '{ while ((i = index($0, here)) > 0) $0 = substr($0, 1, i - 1) substr($0, i + length(here)); print }'
}

# first_error LOG: the first error that LOG names, as "file:line: message"
# relative to the sources where it can be.
first_error() {
    local line
    # collect2 only says that the linker failed; the linker's line says why.
    line=$(grep -E -e ': (fatal )?error: ' -e ': undefined reference to ' -e ': syntax error' -e '^CMake Error' "$1" |
           grep -v '^collect2: ' | head -n1 || true)
    [[ -n "$line" ]] || line=$(grep -i 'error' "$1" | grep -v -E '^g?make(\[[0-9]+\])?: \*\*\* ' | head -n1 || true)
    if [[ $line == "CMake Error"* ]]; then
        # The message is on the lines below, indented.
        line="$line $(grep -A3 -F -- "$line" "$1" | sed -n '2,$p' | grep -m1 -E '^ +[^ ]' | sed 's/^ *//')"
    fi
    line=${line//"$PWD/"/}
    # A tool's name before "file:line:" (windres, ld).
    [[ $line =~ ^[^\ :]+:\ ([^\ :]+:[0-9]+:.*)$ ]] && line=${BASH_REMATCH[1]}
    printf '%s\n' "${line:-see $1}"
}

# Passes on from CTest's output only what concerns failed tests: their
# result lines and their output (printed right after the line); CTest's
# closing list of them would only repeat them (the summary line counts them).
# A case that failed on both runs (--repeat until-pass:2) is shown once, with
# its last run's output; one that failed and then passed on its second run is
# named in one line. Writes the number of failed cases and the first one's
# name to the file $1.
failures_only() {
    awk -v summary="$1" '
        function flush() { if (current != "") block[current] = text; current = "" }
        /^Test project / { next }
        /^ +Start +[0-9]+: / { flush(); next }
        /^ *([0-9]+\/[0-9]+ )?Test +#[0-9]+: / {
            flush()
            for (f = 1; $f !~ /^#/; f++) {}
            id = $f; name[id] = $(f + 1)
            if (/ Passed /) { passed[id] = 1; next }
            current = id; text = $0 "\n"; order[++failures] = id
            next
        }
        /% tests passed, / { flush(); closing = 1 }
        closing { next }
        current != "" { text = text $0 "\n" }
        END {
            flush()
            failed = 0; first = ""
            for (i = 1; i <= failures; i++) {
                id = order[i]
                if (seen[id]++) continue
                if (passed[id]) { print name[id] " failed once and passed on its second run"; continue }
                printf "%s", block[id]
                if (failed++ == 0) first = name[id]
            }
            print failed, first > summary
        }
    '
}
