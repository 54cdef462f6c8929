#!/usr/bin/env bash
# Builds the release zip into a scratch folder and checks what a user gets:
# exactly the DLL and its read-me, the read-me in Shift-JIS with CR LF, in
# Japanese with an English section, telling where settings and the log are.
# Needs BRAMBLEHOOK_BUILD (a win32 build tree) and DIST_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
fail() { echo "check_dist: $*" >&2; exit 1; }

rm -rf "$DIST_DIR"
scripts/dist.sh >/dev/null
zips=("$DIST_DIR"/Bramblehook-*.zip)
[[ ${#zips[@]} -eq 1 && -f "${zips[0]}" ]] || fail "expected one zip in $DIST_DIR"
version=$(sed -n 's/^project(Bramblehook VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ "${zips[0]}" == "$DIST_DIR/Bramblehook-$version.zip" ]] || fail "zip named ${zips[0]}"

listing=$(unzip -Z1 "${zips[0]}" | sort | tr '\n' ' ')
[[ "$listing" == "Bramblehook.dll Bramblehook.txt " ]] || fail "zip holds: $listing"

out="$DIST_DIR/unpacked"
mkdir -p "$out"
unzip -q -o "${zips[0]}" -d "$out"
cmp -s "$out/Bramblehook.dll" "$BRAMBLEHOOK_BUILD/Bramblehook.dll" || fail "the DLL is not the built one"

txt="$out/Bramblehook.txt"
lines=$(grep -c '' "$txt")
crlf=$(grep -c $'\r$' "$txt")
[[ "$lines" -gt 20 && "$lines" -eq "$crlf" ]] || fail "$crlf of $lines lines end in CR LF"
utf8=$(iconv -f CP932 -t UTF-8 "$txt") || fail "the read-me is not Shift-JIS"
for needle in "アンインストール" "インストール" "English" "Uninstalling" "Installing" \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditorPlugIns\kestu\Bramblehook' \
              'HKEY_CURRENT_USER\Software\EmSoft\EmEditor v3\Macros' "Bramblehook.log"; do
    grep -qF -- "$needle" <<<"$utf8" || fail "the read-me lacks: $needle"
done
! grep -q '^#' <<<"$utf8" || fail "the read-me carries source notes"
echo "check_dist: ${zips[0]} is complete"
