#!/usr/bin/env bash
# Builds the release zips into a scratch folder and checks what a user gets:
# one zip per architecture, each with exactly the DLL of that architecture
# (its machine type, the seven exports, system DLLs only), its read-me, the
# licence and the changes, named after the DLLs' version block; the texts the
# same in both, with CR LF, the read-me in Shift-JIS, in Japanese with an
# English section, telling which DLL goes with which editor and Windows,
# where settings and the log are and quoting the dialogs' texts as they show
# them (so does README.md).
# Needs BRAMBLEHOOK_WIN32_BUILD and BRAMBLEHOOK_WIN64_BUILD (build trees of
# those presets) and DIST_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check_dist: $*" >&2; exit 1; }

rm -rf "$DIST_DIR"
scripts/dist.sh >/dev/null
zips=("$DIST_DIR"/Bramblehook-*.zip)
[[ ${#zips[@]} -eq 2 ]] || fail "expected two zips in $DIST_DIR: ${zips[*]}"
# The version block's values, read from the built DLLs as UTF-16 texts.
block=$(i686-w64-mingw32-strings -el "$BRAMBLEHOOK_WIN32_BUILD/Bramblehook.dll")
block_value() { sed -n "/^$1\$/{n;p}" <<<"$block"; }
version=$(block_value FileVersion)
[[ -n "$version" && "$(block_value ProductVersion)" == "$version" ]] || fail "version block: $version"
grep -qxF "Bramblehook Ver $version" <<<"$block" || fail "the About dialog does not show Ver $version"
block64=$(i686-w64-mingw32-strings -el "$BRAMBLEHOOK_WIN64_BUILD/Bramblehook.dll")
for name in CompanyName FileDescription FileVersion InternalName LegalCopyright OriginalFilename \
            ProductName ProductVersion; do
    [[ "$(sed -n "/^$name\$/{n;p}" <<<"$block64")" == "$(block_value "$name")" ]] ||
        fail "the 64-bit DLL's $name differs from the 32-bit DLL's"
done

declare -A builds=([x86]=$BRAMBLEHOOK_WIN32_BUILD [x64]=$BRAMBLEHOOK_WIN64_BUILD)
for arch in x86 x64; do
    zip="$DIST_DIR/Bramblehook-$version-$arch.zip"
    [[ -f "$zip" ]] || fail "no $zip among ${zips[*]}"
    listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
    [[ "$listing" == "Bramblehook.dll Bramblehook.txt CHANGELOG.txt LICENSE.txt " ]] ||
        fail "$zip holds: $listing"
    mkdir -p "$DIST_DIR/$arch"
    unzip -q -o "$zip" -d "$DIST_DIR/$arch"
    cmp -s "$DIST_DIR/$arch/Bramblehook.dll" "${builds[$arch]}/Bramblehook.dll" ||
        fail "the DLL in $zip is not the built one"
    scripts/check_dll.sh "$arch" "$DIST_DIR/$arch/Bramblehook.dll" || fail "$zip: the DLL is not fit to ship"
done
for f in Bramblehook.txt LICENSE.txt CHANGELOG.txt; do
    cmp -s "$DIST_DIR/x86/$f" "$DIST_DIR/x64/$f" || fail "$f differs between the zips"
done
out="$DIST_DIR/x86"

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
# The catalogue's Shift-JIS bytes, written as \x escapes, as UTF-8.
decode() { printf '%b' "$1" | iconv -f CP932 -t UTF-8; }
# The texts as the built DLLs hold them in their dialog resources and string
# tables, written by the build (tools/dialog_texts): dialog, language,
# control, text. Quoted are the Japanese templates (1041).
dialogs="$BRAMBLEHOOK_WIN32_BUILD/dialog-texts.txt"
[[ -s "$dialogs" ]] || fail "the build wrote no $dialogs"
cmp -s "$dialogs" "$BRAMBLEHOOK_WIN64_BUILD/dialog-texts.txt" ||
    fail "the 64-bit DLL's dialog texts differ from the 32-bit DLL's"
for dialog in IDD_CONFIG IDD_MACRO_PICKER; do
    grep -q "^$dialog"$'\t1041\t' "$dialogs" || fail "$dialogs holds no Japanese text of $dialog"
done
texts=$(awk -F'\t' '($1 == "IDD_CONFIG" || $1 == "IDD_MACRO_PICKER") && $2 == 1041 { print $4 }' "$dialogs" |
        sed 's/&//g' |
        grep -v -e '^$' -e '^OK$' -e '^Bramblehook$' -e '\\n' -e '^未指定')
# The question, from the DLL's Japanese string table.
question=$(awk -F'\t' '$1 == "STRINGTABLE" && $2 == 1041 && $3 == "IDS_FREQUENT_EVENT_QUESTION" { print $4 }' "$dialogs")
[[ -n "$question" ]] || fail "$dialogs holds no Japanese frequent-event question"
texts+=$'\n'$question
# README.md, the repository's read-me, quotes them too.
readme=$(cat README.md)
while IFS= read -r text; do
    for part in japanese english readme; do
        grep -qF -- "$text" <<<"${!part}" || fail "the $part part lacks \"$text\""
    done
done <<<"$texts"
# The event table as the build wrote it (tools/event_list): name, flag, first
# version, place in the settings order, attributes, Shift-JIS description.
events="$BRAMBLEHOOK_WIN32_BUILD/events.txt"
[[ -s "$events" ]] || fail "the build wrote no $events"
names=$(cut -f1 "$events")
descriptions=$(cut -f6 "$events" | iconv -f CP932 -t UTF-8) || fail "$events: a description is not Shift-JIS"
englishDescriptions=$(cut -f7 "$events")
while IFS= read -r name && IFS= read -r description <&3 && IFS= read -r englishDescription <&4; do
    for part in japanese english; do
        line=$(grep -m1 -E "^ +$name +" <<<"${!part}") || fail "the $part part lacks $name"
        [[ "$line" == *"$description"* ]] || fail "the $part part does not describe $name as \"$description\""
    done
    # The English face's description, in the English part and README.md.
    grep -qF -- "$englishDescription" <<<"$english" ||
        fail "the English part does not describe $name as \"$englishDescription\""
    row=$(grep -m1 -F "| $name |" README.md) || fail "README.md lacks $name"
    # The English cell may add a note after the description.
    [[ "$row" == *"| $description |"* && "$row" == *"| $englishDescription"[" |"]* ]] ||
        fail "README.md does not describe $name as \"$description\" and \"$englishDescription\""
done <<<"$names" 3<<<"$descriptions" 4<<<"$englishDescriptions"
# The associate box comes before the add button: until it is ticked, the button is greyed out.
for part in japanese english readme; do
    tick=$(grep -m1 -nF "このイベントにマクロを関連付ける(A)" <<<"${!part}" | cut -d: -f1)
    add=$(grep -m1 -nF "新規に追加(N)..." <<<"${!part}" | cut -d: -f1)
    [[ -n "$tick" && -n "$add" && "$tick" -lt "$add" ]] || fail "the $part part adds macros before ticking"
done
# Both languages and README.md tell which zip goes with which editor and
# Windows, by the names the zips have.
for part in japanese english readme; do
    for needle in "Bramblehook-$version-x86.zip" "Bramblehook-$version-x64.zip" v25.1 v25.2 8.1; do
        grep -qF -- "$needle" <<<"${!part}" || fail "the $part part lacks \"$needle\" (which DLL)"
    done
done
echo "check_dist: ${zips[*]} are complete"
