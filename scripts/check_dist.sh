#!/usr/bin/env bash
# Builds the release zips into a scratch folder and checks what a user gets:
# one zip per architecture, each with exactly the DLL of that architecture
# (its machine type, the seven exports, system DLLs only), its read-me, the
# licence and the changes, named after the DLLs' version block; the texts the
# same in both, in UTF-8 with a BOM and CR LF; the read-me in Japanese, then
# English, its top line telling where the English begins, each half telling
# which DLL goes with which editor and Windows, where settings and the log
# are, quoting its face's dialog texts as they show them (so does README.md)
# and listing the events of the event table in full, with the order in which
# one call's several events are taken (so does README.md).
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

# Every text: UTF-8 with a BOM (Notepad and every EmEditor then read it as
# UTF-8 on any Windows, whatever its code page), every line ending in CR LF.
bom=$'\xEF\xBB\xBF'
# text FILE: its content without the BOM and the CRs.
text() { tail -c +4 "$1" | tr -d '\r'; }
for f in Bramblehook.txt LICENSE.txt CHANGELOG.txt; do
    [[ "$(head -c 3 "$out/$f")" == "$bom" ]] || fail "$f does not begin with a UTF-8 BOM"
    iconv -f UTF-8 -t UTF-8 "$out/$f" >/dev/null 2>&1 || fail "$f is not UTF-8"
    ! tail -c +4 "$out/$f" | grep -q "$bom" || fail "$f holds a second BOM"
    [[ "$(tail -c 2 "$out/$f" | od -An -tx1 | tr -d ' ')" == 0d0a ]] || fail "$f does not end in CR LF"
    lines=$(grep -c '' "$out/$f")
    crlf=$(grep -c $'\r$' "$out/$f")
    [[ "$lines" -gt 15 && "$lines" -eq "$crlf" ]] || fail "$f: $crlf of $lines lines end in CR LF"
    [[ $(tr -cd '\r' <"$out/$f" | wc -c) -eq "$lines" ]] || fail "$f holds a CR that ends no line"
done
# MIT, in the name of the maker's notice that the About dialog shows ("(C) 2003 kestu").
holder=$(block_value LegalCopyright)
holder=${holder#(C) }
licence=$(text "$out/LICENSE.txt")
grep -qx "MIT License" <<<"$licence" || fail "LICENSE.txt is not the MIT licence"
grep -qxF "Copyright (c) $holder" <<<"$licence" || fail "LICENSE.txt is not in the name $holder"
first=$(text "$out/CHANGELOG.txt" | grep -m1 '^## ')
[[ "$first" == "## $version" ]] || fail "CHANGELOG.txt begins with $first, not $version"

utf8=$(text "$out/Bramblehook.txt")
# The top line tells, in both languages, where the English half begins.
english_line=$(grep -nxm1 'English' <<<"$utf8" | cut -d: -f1)
[[ -n "$english_line" ]] || fail "the read-me has no line \"English\""
top="English: from line $english_line.  日本語の説明はこの下から (英語は $english_line 行目から) です。"
[[ "$(head -n1 <<<"$utf8")" == "$top" ]] ||
    fail "the read-me's top line is \"$(head -n1 <<<"$utf8")\", not \"$top\""
sed -n 2p <<<"$utf8" | grep -q "^Bramblehook $version " || fail "the read-me names another version"
for needle in "アンインストール" "インストール" "English" "Uninstalling" "Installing" \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditorPlugIns\kestu\Bramblehook' \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditor v3\Macros' "Bramblehook.log"; do
    grep -qF -- "$needle" <<<"$utf8" || fail "the read-me lacks: $needle"
done
! grep -q -e '^#' -e '@[A-Z_]*@' <<<"$utf8" || fail "the read-me carries source notes or a placeholder"

# Both languages quote the dialogs' texts as they show them: every label of
# the configuration dialog and the picker (without "&"), the question before
# binding a frequent event, the command's menu text and the uninstall
# question; the Japanese face's in both halves and README.md, the English
# face's in the English half.
japanese=$(sed -n "1,$((english_line - 1))p" <<<"$utf8")
english=$(sed -n "$english_line,\$p" <<<"$utf8")
# The texts as the built DLLs hold them in their dialog resources and string
# tables, written by the build (tools/dialog_texts): dialog, language,
# control, text.
dialogs="$BRAMBLEHOOK_WIN32_BUILD/dialog-texts.txt"
[[ -s "$dialogs" ]] || fail "the build wrote no $dialogs"
cmp -s "$dialogs" "$BRAMBLEHOOK_WIN64_BUILD/dialog-texts.txt" ||
    fail "the 64-bit DLL's dialog texts differ from the 32-bit DLL's"
# face_texts LANGID: the face's quoted texts, one a line.
face_texts() {
    local dialog name
    for dialog in IDD_CONFIG IDD_MACRO_PICKER; do
        grep -q "^$dialog"$'\t'"$1"$'\t' "$dialogs" || fail "$dialogs holds no text of $dialog in $1"
    done
    awk -F'\t' -v lang="$1" '($1 == "IDD_CONFIG" || $1 == "IDD_MACRO_PICKER") && $2 == lang { print $4 }' "$dialogs" |
        sed 's/&//g' |
        grep -v -e '^$' -e '^OK$' -e '^Bramblehook$' -e '\\n' -e '^未指定'
    for name in IDS_FREQUENT_EVENT_QUESTION IDS_MENU_TEXT IDS_UNINSTALL_QUERY; do
        awk -F'\t' -v lang="$1" -v name="$name" '$1 == "STRINGTABLE" && $2 == lang && $3 == name { print $4; found = 1 }
                                                 END { exit !found }' "$dialogs" ||
            fail "$dialogs holds no $name in $1"
    done
}
readme=$(cat README.md)
part_name() { if [[ $1 == readme ]]; then echo README.md; else echo "the read-me's $1 half"; fi; }
while IFS= read -r label; do
    for part in japanese english readme; do
        grep -qF -- "$label" <<<"${!part}" || fail "$(part_name $part) lacks \"$label\""
    done
done < <(face_texts 1041)
while IFS= read -r label; do
    grep -qF -- "$label" <<<"$english" || fail "$(part_name english) lacks the English face's \"$label\""
done < <(face_texts 1033)

# The event table as the build wrote it (tools/event_list), in full: every row
# in both halves' lists and README.md's table, with its descriptions, first
# version and question; no row that is not in it; in the dialog's order (the
# reverse of the settings order); and the settings order itself, the order
# in which one call's several events are taken, as a list in each.
events="$BRAMBLEHOOK_WIN32_BUILD/events.txt"
[[ -s "$events" ]] || fail "the build wrote no $events"
iconv -f CP932 -t UTF-8 "$events" >/dev/null 2>&1 || fail "$events: a description is not Shift-JIS"
# Fields: name, flag, first version, place in the settings order, attributes,
# Japanese and English descriptions; in the dialog's order.
rows=$(iconv -f CP932 -t UTF-8 "$events" | sort -t$'\t' -k4,4nr)
order=$(sort -t$'\t' -k4,4n "$events" | cut -f1)
# holds TEXT BLOCK: TEXT has BLOCK's lines one after the other.
holds() { [[ $'\n'"$1"$'\n' == *$'\n'"$2"$'\n'* ]]; }
ja_list=$(scripts/event_tables.sh ja "$events")
en_list=$(scripts/event_tables.sh en "$events")
order_list=$(scripts/event_tables.sh order "$events")
md_table=$(scripts/event_tables.sh md "$events")
holds "$japanese" "$ja_list" || fail "$(part_name japanese) lacks the event list:"$'\n'"$ja_list"
holds "$english" "$en_list" || fail "$(part_name english) lacks the event list:"$'\n'"$en_list"
for part in japanese english readme; do
    holds "${!part}" "$order_list" || fail "$(part_name $part) lacks the order of several events:"$'\n'"$order_list"
done
# README.md's table, row for row, and no other row.
[[ "$(grep -E '^\| EVENT_' README.md)" == "$md_table" ]] ||
    fail "README.md's event table is not the event table's; it should read:"$'\n'"$md_table"
# What the lists say, row by row: each list names the table's events in the
# dialog's order and nothing else, and the settings order in full.
[[ "$(sed -E 's/^  ([A-Z0-9_]+) .*/\1/' <<<"$ja_list")" == "$(cut -f1 <<<"$rows")" ]] ||
    fail "the Japanese list's events are not the table's"
[[ "$(sed -n 'p;n' <<<"$en_list" | sed -E 's/^  ([A-Z0-9_]+) .*/\1/')" == "$(cut -f1 <<<"$rows")" ]] ||
    fail "the English list's events are not the table's"
[[ "$(sed -E 's/^ +[0-9]+\. //' <<<"$order_list")" == "$order" ]] || fail "the order list is not the settings order"
[[ "$(cut -d'|' -f2 <<<"$md_table" | tr -d ' ')" == "$(cut -f1 <<<"$rows")" ]] ||
    fail "README.md's table's events are not the table's"
while IFS=$'\t' read -r name flag first place attributes description englishDescription; do
    shown=""
    [[ $first -gt 0 ]] && shown=$(printf 'v%d.%02d' $((first / 1000)) $((first % 1000 / 10)))
    frequent=0
    [[ ",$attributes," == *,frequent,* ]] && frequent=1
    line=$(grep -m1 -E "^  $name " <<<"$ja_list")
    [[ "$line" =~ ^"  $name"\ +"$description"( |$) ]] || fail "the Japanese list does not describe $name as \"$description\""
    [[ -z "$shown" || "$line" == *"($shown 以降)"* ]] || fail "the Japanese list lacks $name's first version $shown"
    [[ $frequent -eq 0 || "$line" == *"(確認あり)"* ]] || fail "the Japanese list does not mark $name as asking first"
    line=$(grep -m1 -A1 -E "^  $name " <<<"$en_list")
    [[ "$line" =~ ^"  $name"\ +"$englishDescription"(;|$'\n') && "$line" == *$'\n      '"$description" ]] ||
        fail "the English list does not describe $name as \"$englishDescription\" and \"$description\""
    [[ -z "$shown" || "$line" == *"; $shown and later"* ]] || fail "the English list lacks $name's first version $shown"
    [[ $frequent -eq 0 || "$line" == *"; asks first"* ]] || fail "the English list does not mark $name as asking first"
    row=$(grep -m1 -F "| $name |" <<<"$md_table")
    [[ "$row" == "| $name | $description | $englishDescription | $([[ $frequent -eq 1 ]] && echo "yes ")| ${shown:+$shown }|" ]] ||
        fail "README.md's row of $name is \"$row\""
done <<<"$rows"

# The associate box comes before the add button: until it is ticked, the button is greyed out.
for part in japanese english readme; do
    tick=$(grep -m1 -nF "このイベントにマクロを関連付ける(A)" <<<"${!part}" | cut -d: -f1)
    add=$(grep -m1 -nF "新規に追加(N)..." <<<"${!part}" | cut -d: -f1)
    [[ -n "$tick" && -n "$add" && "$tick" -lt "$add" ]] || fail "$(part_name $part) adds macros before ticking"
done
# Both languages and README.md tell which zip goes with which editor and
# Windows, by the names the zips have.
for part in japanese english readme; do
    for needle in "Bramblehook-$version-x86.zip" "Bramblehook-$version-x64.zip" v25.1 v25.2 8.1; do
        grep -qF -- "$needle" <<<"${!part}" || fail "$(part_name $part) lacks \"$needle\" (which DLL)"
    done
done
echo "check_dist: ${zips[*]} are complete"
