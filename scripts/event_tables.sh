#!/usr/bin/env bash
# The documents' event lists, written from the event table that the build
# writes (events.txt, tools/event_list), so that no document keeps a list of
# its own: dist.sh puts them into the read-me, and check_dist.sh holds
# README.md's to them.
# Usage: event_tables.sh STYLE EVENTS_TXT
#   md     README.md's table rows: | name | Japanese | English | asks first | from |
#   ja     the read-me's Japanese list: name, description (version, 確認あり)
#   en     the read-me's English list: name, English description; version;
#          asks first; and below it the Japanese description
#   order  the settings order, one "  N. name" a line (N in two columns): when one call brings
#          several events, the first of them in it is the one dispatch takes
# The tables are in the order of the dialog's list, the reverse of the
# settings order. Output in UTF-8 (events.txt's Japanese is Shift-JIS).
set -euo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 md|ja|en|order EVENTS_TXT" >&2; exit 2; }
style=$1 events=$2
[[ $style =~ ^(md|ja|en|order)$ ]] || { echo "event_tables: unknown style $style" >&2; exit 2; }
[[ -s "$events" ]] || { echo "event_tables: no $events" >&2; exit 1; }

# Names and numbers are ASCII, so the whole file converts as its descriptions.
iconv -f CP932 -t UTF-8 "$events" |
    awk -F'\t' -v style="$style" '
        # The first version in thousandths (5000) as the editor names it (v5.00).
        function version(v) { return v == 0 ? "" : sprintf("v%d.%02d", int(v / 1000), int((v % 1000) / 10)) }
        # A Markdown cell: an empty one is a single space.
        function cell(text) { return text == "" ? " " : " " text " " }
        {
            n++
            name[$4] = $1; first[$4] = version($3); frequent[$4] = ($5 ~ /(^|,)frequent(,|$)/)
            ja[$4] = $6; en[$4] = $7
        }
        END {
            if (style == "order") {
                for (p = 0; p < n; p++) printf "  %2d. %s\n", p + 1, name[p]
                exit
            }
            for (p = n - 1; p >= 0; p--) {
                if (style == "md") {
                    printf "|%s|%s|%s|%s|%s|\n", cell(name[p]), cell(ja[p]), cell(en[p]),
                           cell(frequent[p] ? "yes" : ""), cell(first[p])
                } else if (style == "ja") {
                    notes = ""
                    if (first[p] != "") notes = notes " (" first[p] " 以降)"
                    if (frequent[p]) notes = notes " (確認あり)"
                    printf "  %-21s %s%s\n", name[p], ja[p], notes
                } else {
                    notes = ""
                    if (first[p] != "") notes = notes "; " first[p] " and later"
                    if (frequent[p]) notes = notes "; asks first"
                    printf "  %-21s %s%s\n      %s\n", name[p], en[p], notes, ja[p]
                }
            }
        }
    '
