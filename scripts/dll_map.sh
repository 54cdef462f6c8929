#!/usr/bin/env bash
# What a DLL holds, from the map file of its link (GNU ld's -Map; the DLL's
# build writes build/<tree>/Bramblehook.map).
#
#   dll_map.sh MAP [COUNT]   two Markdown tables: the bytes of each library and
#                            of the COUNT largest object files (default 25)
#   dll_map.sh --check MAP   silent when the DLL links none of the run-time's
#                            objects that are kept out on purpose; otherwise
#                            names them and fails (the DLL's build runs it)
#
# Bytes are split into code (.text), data (.rdata, .data, .bss and the like),
# unwind tables (.eh_frame for i686, .pdata and .xdata for x86-64) and the
# rest (resources, import stubs). They are the sizes of the input sections the
# linker kept, before the file's alignment, so they add up to a little less
# than the DLL, which also holds its headers, imports, exports and relocations.
set -euo pipefail

# Run-time objects the DLL must not link, each with what brings it in:
#   ios_init, locale*, *stream*  C++ streams and their locales (the DLL was 1.17 MB with them)
#   cow-string-inst, cow-stdexcept  the old ABI's string, through the std::logic_error
#                                family (plugin/LibraryErrors.cpp throws without it)
#   string-inst                  every std::string member (cmake/DllStringInstances.h)
#   cp-demangle                  the demangler of the default terminate handler
#                                (plugin/TerminateHandler.cpp)
#   mingw_pformat*               mingw-w64's own printf (the system's wnsprintfW does)
FORBIDDEN='^(ios_init|locale|locale_init|locale_facets|.*stream.*|cow-string-inst|cow-stdexcept|string-inst|cp-demangle|.*mingw_pformat.*)\.o$'

usage() { sed -n '4,9s/^# \{0,1\}//p' "$0" >&2; exit 2; }

# One line per kept input section: library, object, kind, size.
sections() {
    awk '
        function hex(text,    i, digit, value) {
            value = 0
            for (i = 3; i <= length(text); i++) {
                digit = index("0123456789abcdef", substr(text, i, 1)) - 1
                value = value * 16 + digit
            }
            return value
        }
        /^Linker script and memory map/ { inside = 1; next }
        !inside { next }
        /^\.[^ ]/ { output = $1; next }
        # A long section name stands alone; its address, size and file follow.
        /^ [^ ]+$/ { pending = 1; next }
        /^ ([^ ]+)? +0x[0-9a-f]+ +0x[0-9a-f]+ +[^ ]/ {
            named = $1 !~ /^0x/
            if (!named && !pending) next
            pending = 0
            size = named ? hex($3) : hex($2)
            file = named ? $4 : $3
            if (size == 0 || file ~ /^(0x|LONG$|SHORT$|BYTE$|QUAD$)/) next
            kind = "other"
            if (output == ".text") kind = "code"
            else if (output ~ /^\.(rdata|data|bss|CRT|tls)$/) kind = "data"
            else if (output ~ /^\.(eh_fram|eh_frame|pdata|xdata)$/) kind = "unwind"
            library = ""; object = file
            if (match(file, /\(.*\)$/)) {
                library = substr(file, 1, RSTART - 1); object = substr(file, RSTART + 1, RLENGTH - 2)
                sub(/.*\//, "", library)
                if (library == "objects.a") library = "Bramblehook (its own sources)"
            }
            sub(/.*\//, "", object)
            # What the linker makes itself ("dll stuff"): the export table and the relocations.
            if (file == "dll") { library = "(the linker: exports, relocations)"; object = "exports, relocations" }
            print library "\t" object "\t" kind "\t" size
            next
        }
        { pending = 0 }
    ' "$1"
}

table() {
    # $1: the first column's title; stdin: name, kind, size
    awk -F '\t' -v title="$1" -v count="${2:-0}" '
        { bytes[$1, $2] += $3; total[$1] += $3; if (!($1 in seen)) { seen[$1] = 1; names[++n] = $1 } }
        END {
            kinds[1] = "code"; kinds[2] = "data"; kinds[3] = "unwind"; kinds[4] = "other"
            # Largest first.
            for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
                if (total[names[j]] > total[names[i]]) { t = names[i]; names[i] = names[j]; names[j] = t }
            print "| " title " | code | data | unwind | other | total |"
            print "|---|---:|---:|---:|---:|---:|"
            shown = count > 0 && count < n ? count : n
            for (i = 1; i <= shown; i++) {
                line = "| " names[i] " |"
                for (k = 1; k <= 4; k++) { line = line " " bytes[names[i], kinds[k]] + 0 " |"; sum[k] += bytes[names[i], kinds[k]] }
                print line " " total[names[i]] " |"
            }
            if (count == 0) {
                line = "| **all** |"; all = 0
                for (k = 1; k <= 4; k++) { line = line " " sum[k] + 0 " |"; all += sum[k] }
                print line " " all " |"
            }
        }
    '
}

if [[ "${1:-}" == --check ]]; then
    [[ $# -eq 2 && -f "$2" ]] || usage
    all=$(sections "$2")
    [[ -n "$all" ]] || { echo "dll_map: $2: no kept sections found" >&2; exit 1; }
    found=$(cut -f 2 <<<"$all" | sort -u | grep -E "$FORBIDDEN" || true)
    if [[ -n "$found" ]]; then
        echo "dll_map: $2: the DLL links run-time objects that are kept out of it:" $found >&2
        exit 1
    fi
    exit 0
fi
[[ $# -ge 1 && $# -le 2 && -f "$1" ]] || usage
all=$(sections "$1")
[[ -n "$all" ]] || { echo "dll_map: $1: no kept sections found" >&2; exit 1; }
awk -F '\t' '{ print ($1 == "" ? "(start-up objects)" : $1) "\t" $3 "\t" $4 }' <<<"$all" | table Library
echo
awk -F '\t' '{ print ($1 == "" ? $2 : $1 ": " $2) "\t" $3 "\t" $4 }' <<<"$all" | table "Object file" "${2:-25}"
