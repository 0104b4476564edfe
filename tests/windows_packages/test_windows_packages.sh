#!/usr/bin/env bash
# The Windows installer and portable zip as a user meets them, under Wine on the X server of the
# test stage, which sets WINEPREFIX to a private prefix and DISPLAY:
#  - the zip holds the program and the licence with CRLF line ends;
#  - a silent install puts the same program, the licence and the uninstaller into the user's
#    programs folder, a Start-menu shortcut to it and an entry under Settings > Apps;
#  - the program started from the shortcut shows the dimensions of 3.7 MHz and 3 m, takes a typed
#    frequency of 7.1 MHz (real X keystrokes, in the prefix's decimal separator) and shows its
#    dimensions, read from the window by OCR; a second start draws them pixel for pixel alike
#    when the field is stepped up to the same value with the arrow key instead;
#  - Alt+F4 ends it with status 0, and so does a new install over the running copy, which
#    closes it before replacing its files;
#  - the uninstaller the Apps entry names leaves no file, shortcut or entry behind.
# Grabs and logs stay in WORK_DIR.
#   test_windows_packages.sh BUILD_DIR SOURCE_DIR VERSION WORK_DIR CMAKE E2E_TOOL
set -euo pipefail
build_dir=$1 source_dir=$2 version=$3 work=$4 cmake=$5
readonly E2E_TOOL=$6
# Generous: a loaded 2-core machine runs Wine.
readonly POLL_LIMIT=120

fail() {
    echo "test_windows_packages: $*" >&2
    exit 1
}
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/main_window.sh"

: "${WINEPREFIX:?must name the private Wine prefix the test may use}"
: "${DISPLAY:?must name the X server the test may use}"
export WINEDEBUG=-all
# No Mono or Gecko prompts, and no menu entries on this machine for the shortcut.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Every Windows process this test started belongs to the prefix's server; ending the server ends
# them all, also after a failure.
cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work"
installer=$build_dir/butterfly-antenna-$version-win64-setup.exe
zip=$build_dir/butterfly-antenna-$version-win64.zip
# ctest does not build; the packages are made here as a user would make them.
"$cmake" --build "$build_dir" --target windows_packages >"$work/build.log" 2>&1 || {
    tail -n 30 "$work/build.log" >&2
    fail "the Windows packages did not build (log: $work/build.log)"
}

# The zip: the program and the licence, nothing else.
mkdir "$work/zip"
(cd "$work/zip" && "$cmake" -E tar xf "$zip") || fail "cannot unpack $zip"
# The names of the files in a folder, one a line, sorted.
contents() {
    find "$1" -mindepth 1 -printf '%P\n' | LC_ALL=C sort
}
[ "$(contents "$work/zip")" = $'LICENSE.txt\nbutterfly-antenna.exe' ] ||
    fail "the zip holds $(contents "$work/zip" | tr '\n' ' '), not the program and LICENSE.txt"
[ "$(grep -c $'\r$' "$work/zip/LICENSE.txt")" -eq "$(wc -l <"$work/zip/LICENSE.txt")" ] ||
    fail "LICENSE.txt in the zip has lines without CRLF"
tr -d '\r' <"$work/zip/LICENSE.txt" | cmp -s - "$source_dir/LICENSE" ||
    fail "LICENSE.txt in the zip is not the project's licence"

[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >"$work/wineboot.log" 2>&1 ||
    fail "wineboot could not set up $WINEPREFIX"

# A Windows path as this machine sees it.
unix_path() {
    winepath -u "$1" 2>/dev/null | tr -d '\r'
}
windows_variable() {
    wine cmd /c "echo %$1%" 2>/dev/null | tr -d '\r'
}

wine "$installer" /S || fail "the silent install ended with status $?"

local_appdata=$(windows_variable LOCALAPPDATA)
install_win="$local_appdata\\Programs\\Butterfly-antenne"
install_dir=$(unix_path "$install_win")
program_win="$install_win\\butterfly-antenna.exe"
start_menu="$(unix_path "$(windows_variable APPDATA)")/Microsoft/Windows/Start Menu/Programs"
shortcut=$start_menu/Butterfly-antenne.lnk
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\no.la8.ButterflyAntenna'

# The Apps entry's values, by name.
declare -A entry
read_entry() {
    entry=()
    local line
    while IFS= read -r line; do
        if [[ $line =~ ^\ {4}([^ ]+)\ {4}REG_[A-Z_]+\ {4}(.*)$ ]]; then
            entry[${BASH_REMATCH[1]}]=${BASH_REMATCH[2]}
        fi
    done < <(wine reg query "$key" 2>/dev/null | tr -d '\r')
}

check_installed() {
    [ "$(contents "$install_dir")" = $'LICENSE.txt\nbutterfly-antenna.exe\nuninstall.exe' ] ||
        fail "$install_win holds $(contents "$install_dir" | tr '\n' ' ')"
    cmp -s "$install_dir/butterfly-antenna.exe" "$work/zip/butterfly-antenna.exe" ||
        fail "the installed program is not the one in the zip"
    cmp -s "$install_dir/LICENSE.txt" "$work/zip/LICENSE.txt" ||
        fail "the installed licence is not the one in the zip"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
    grep -aqF "$program_win" "$shortcut" ||
        fail "the Start-menu shortcut does not start $program_win"

    read_entry
    local name expected
    for name in "DisplayName=Butterfly-antenne" "Publisher=The Butterfly antenna developers" \
        "DisplayVersion=$version" "InstallLocation=$install_win" \
        "DisplayIcon=$program_win,0" "UninstallString=\"$install_win\\uninstall.exe\"" \
        "QuietUninstallString=\"$install_win\\uninstall.exe\" /S" \
        "NoModify=0x1" "NoRepair=0x1"; do
        expected=${name#*=}
        name=${name%%=*}
        [ "${entry[$name]-}" = "$expected" ] ||
            fail "the Apps entry's $name is \"${entry[$name]-}\", not \"$expected\""
    done
    # In KB, within a KB per file of what the three files take.
    local bytes estimated
    bytes=$(cat "$install_dir"/* | wc -c)
    estimated=$((${entry[EstimatedSize]:-0}))
    ((estimated * 1024 <= bytes && bytes < (estimated + 3) * 1024)) ||
        fail "the Apps entry's EstimatedSize is $estimated KB for $bytes bytes"
}
check_installed

# The decimal separator of the prefix's user, which the program reads and takes.
separator=$(wine reg query 'HKCU\Control Panel\International' /v sDecimal 2>/dev/null |
    tr -d '\r' | sed -n 's/^ *sDecimal *REG_SZ *//p')
[ "${#separator}" -eq 1 ] || fail "the prefix has no one-character decimal separator"

# First start, from the Start menu: focus starts on "Avslutt", Tab goes to the frequency.
wine start /wait /unix "$shortcut" &
typed_run=$!
window=$(wait_for_main_window)
settled_labels "$window" "$work/typed-before.png"
expect_texts "$work/typed-before.png" "13${separator}5m" "12${separator}5m"
xdotool windowfocus --sync "$window"
xdotool key --delay 80 Tab ctrl+a
xdotool type --delay 80 "7${separator}1"
settled_labels "$window" "$work/typed-after.png" "$work/typed-before.png"
expect_texts "$work/typed-after.png" "7${separator}0m" "8${separator}0m"
xdotool key --delay 80 alt+F4
wait_for_exit "$typed_run" "the program started from the Start menu and closed with Alt+F4"
wait_for_no_main_window

# Second start: the same defaults, then 3.7 MHz stepped up 34 times by 0.1 to the same 7.1 MHz.
wine "$program_win" &
stepped_run=$!
window=$(wait_for_main_window)
labels_become "$window" "$work/stepped-before.png" "$work/typed-before.png" \
    "two starts do not draw the default dimensions alike"
xdotool windowfocus --sync "$window"
xdotool key --delay 80 Tab
xdotool key --delay 80 --repeat 34 --repeat-delay 80 Up
labels_become "$window" "$work/stepped-after.png" "$work/typed-after.png" \
    "stepping to 7.1 MHz does not draw the texts that typing 7${separator}1 did"

# An update over the running copy closes it and replaces its files in place.
wine "$installer" /S || fail "installing over the running program ended with status $?"
wait_for_exit "$stepped_run" "the program closed by the new install"
check_installed

# Uninstalling as Settings > Apps does it quietly. The uninstaller runs on from a copy of itself,
# so its removals are awaited.
[[ ${entry[QuietUninstallString]} =~ ^\"([^\"]+)\"\ /S$ ]] ||
    fail "cannot read the QuietUninstallString ${entry[QuietUninstallString]}"
wine "${BASH_REMATCH[1]}" /S || fail "the silent uninstall ended with status $?"
uninstalled() {
    [ ! -e "$install_dir" ] && [ ! -e "$shortcut" ] && ! wine reg query "$key" >/dev/null 2>&1
}
deadline=$((SECONDS + POLL_LIMIT))
while ((SECONDS < deadline)) && ! uninstalled; do
    sleep 0.5
done
[ ! -e "$install_dir" ] ||
    fail "the uninstall left $install_dir: $(contents "$install_dir" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the uninstall left the Start-menu shortcut"
! wine reg query "$key" >/dev/null 2>&1 || fail "the uninstall left the Apps entry"

echo "installer, zip, program and uninstaller ok under Wine (separator \"$separator\")"
