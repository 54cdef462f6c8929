#!/bin/sh
# Writes the fuzz dictionary: the words of the registry layout, then the name
# of each event in the event table as tools/event_list wrote it (its first
# field), so that no event is left out of it.
# Usage: make-dict.sh LAYOUT_WORDS EVENTS_TXT OUT
set -e
{
    cat "$1"
    cut -f1 "$2" | sed 's/.*/"&"/'
} > "$3.tmp"
mv "$3.tmp" "$3"
