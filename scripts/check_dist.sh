#!/usr/bin/env bash
# Builds the release zip into a scratch folder and checks what a user gets:
# exactly the DLL, its read-me, the licence and the changes, named after the
# DLL's version block; the texts with CR LF, the read-me in Shift-JIS, in
# Japanese with an English section, telling where settings and the log are
# and quoting the dialogs' texts as they show them (so does README.md).
# Needs BRAMBLEHOOK_BUILD (a win32 build tree) and DIST_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check_dist: $*" >&2; exit 1; }

rm -rf "$DIST_DIR"
scripts/dist.sh >/dev/null
zips=("$DIST_DIR"/Bramblehook-*.zip)
[[ ${#zips[@]} -eq 1 && -f "${zips[0]}" ]] || fail "expected one zip in $DIST_DIR"
# The version block's values, read from the built DLL as UTF-16 texts.
block=$(i686-w64-mingw32-strings -el "$BRAMBLEHOOK_BUILD/Bramblehook.dll")
block_value() { sed -n "/^$1\$/{n;p}" <<<"$block"; }
version=$(block_value FileVersion)
[[ -n "$version" && "$(block_value ProductVersion)" == "$version" ]] || fail "version block: $version"
grep -qxF "Bramblehook Ver $version" <<<"$block" || fail "the About dialog does not show Ver $version"
[[ "${zips[0]}" == "$DIST_DIR/Bramblehook-$version.zip" ]] || fail "zip named ${zips[0]}"

listing=$(unzip -Z1 "${zips[0]}" | sort | tr '\n' ' ')
[[ "$listing" == "Bramblehook.dll Bramblehook.txt CHANGELOG.txt LICENSE.txt " ]] || fail "zip holds: $listing"

out="$DIST_DIR/unpacked"
mkdir -p "$out"
unzip -q -o "${zips[0]}" -d "$out"
cmp -s "$out/Bramblehook.dll" "$BRAMBLEHOOK_BUILD/Bramblehook.dll" || fail "the DLL is not the built one"

for f in Bramblehook.txt LICENSE.txt CHANGELOG.txt; do
    lines=$(grep -c '' "$out/$f")
    crlf=$(grep -c $'\r$' "$out/$f")
    [[ "$lines" -gt 15 && "$lines" -eq "$crlf" ]] || fail "$f: $crlf of $lines lines end in CR LF"
done
# MIT, in the name of the maker's notice that the About dialog shows ("(C) 2003 kestu").
holder=$(block_value LegalCopyright)
holder=${holder#(C) }
grep -qx "MIT License"$'\r' "$out/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
grep -qxF "Copyright (c) $holder"$'\r' "$out/LICENSE.txt" || fail "LICENSE.txt is not in the name $holder"
first=$(grep -m1 '^## ' "$out/CHANGELOG.txt" | tr -d '\r')
[[ "$first" == "## $version" ]] || fail "CHANGELOG.txt begins with $first, not $version"

txt="$out/Bramblehook.txt"
head -n1 "$txt" | grep -q "^Bramblehook $version " || fail "the read-me names another version"
utf8=$(iconv -f CP932 -t UTF-8 "$txt") || fail "the read-me is not Shift-JIS"
for needle in "アンインストール" "インストール" "English" "Uninstalling" "Installing" \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditorPlugIns\kestu\Bramblehook' \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditor v3\Macros' "Bramblehook.log"; do
    grep -qF -- "$needle" <<<"$utf8" || fail "the read-me lacks: $needle"
done
! grep -q '^#' <<<"$utf8" || fail "the read-me carries source notes"

# Both languages quote the dialogs' texts as they show them: every label of
# the configuration dialog and the picker (without "&"), the question before
# binding a frequent event, and each event with its description on one line.
japanese=$(tr -d '\r' <<<"$utf8" | sed -n '1,/^English$/p')
english=$(tr -d '\r' <<<"$utf8" | sed -n '/^English$/,$p')
# Shift-JIS bytes written as \x escapes in C++ sources, as UTF-8.
decode() { printf '%b' "$1" | iconv -f CP932 -t UTF-8; }
texts=$(awk '/^IDD_(CONFIG|MACRO_PICKER) /,/^END$/' res/Bramblehook.rc |
        sed -n 's/^ *\(CONTROL\|CAPTION\) "\([^"]*\)".*/\2/p' | sed 's/&//g' |
        grep -v -e '^$' -e '^OK$' -e '^Bramblehook$' -e '\\n' -e '^未指定')
[[ $(grep -c '' <<<"$texts") -eq 17 ]] || fail "dialog texts: $texts"
question=$(sed -n '/kFrequentEventQuestion\[\] =/,/;/p' ui/ConfigDialog.cpp | grep -o '"[^"]*"' | tr -d '"\n')
texts+=$'\n'$(decode "$question")
# README.md, the repository's read-me, quotes them too.
readme=$(cat README.md)
while IFS= read -r text; do
    for part in japanese english readme; do
        grep -qF -- "$text" <<<"${!part}" || fail "the $part part lacks \"$text\""
    done
done <<<"$texts"
names=$(sed -n 's/.*, "\(EVENT_[A-Z_]*\)",$/\1/p' settings/EventCatalogue.cpp)
descriptions=$(sed -n 's/^ *"\(.*\)"},$/\1/p' settings/EventCatalogue.cpp)
[[ $(grep -c '' <<<"$names") -eq 12 && $(grep -c '' <<<"$descriptions") -eq 12 ]] ||
    fail "the event catalogue did not parse"
while IFS= read -r name && IFS= read -r description <&3; do
    description=$(decode "$description")
    for part in japanese english; do
        line=$(grep -m1 -E "^ +$name +" <<<"${!part}") || fail "the $part part lacks $name"
        [[ "$line" == *"$description"* ]] || fail "the $part part does not describe $name as \"$description\""
    done
    row=$(grep -m1 -F "| $name |" README.md) || fail "README.md lacks $name"
    [[ "$row" == *"| $description |"* ]] || fail "README.md does not describe $name as \"$description\""
done <<<"$names" 3<<<"$descriptions"
# The associate box comes before the add button: until it is ticked, the button is greyed out.
for part in japanese english readme; do
    tick=$(grep -m1 -nF "このイベントにマクロを関連付ける(A)" <<<"${!part}" | cut -d: -f1)
    add=$(grep -m1 -nF "新規に追加(N)..." <<<"${!part}" | cut -d: -f1)
    [[ -n "$tick" && -n "$add" && "$tick" -lt "$add" ]] || fail "the $part part adds macros before ticking"
done
echo "check_dist: ${zips[0]} is complete"
