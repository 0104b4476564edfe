#!/usr/bin/env bash
# Builds the Debian package from the build tree with the project's CPack settings, checks its
# control fields and contents, and starts the packaged program on its own X server until its
# main window is up, through the end-to-end toolkit's e2e-tool.
#   test_deb.sh BUILD_DIR CPACK SOURCE_DIR E2E_TOOL
set -euo pipefail
build=$(realpath "$1") cpack=$2 source_dir=$(realpath "$3") e2e_tool=$4
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/deb_checks.sh"
TITLE="Butterfly som inverted V antenne"

tmp=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do # the program before its X server
        "$e2e_tool" end "${pids[i]}"
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# The package, with every time stamp in it taken from SOURCE_DATE_EPOCH, as a release makes it.
export SOURCE_DATE_EPOCH=1765800000
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log" >&2
    fail "cpack failed"
}
debs=("$tmp"/out/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb: ${debs[*]}"
fi
deb=${debs[0]}
arch=$(dpkg --print-architecture)
root=$tmp/root
check_deb "$deb" "$arch" "$root"

# Bit for bit: the same package again, made a second later in another time zone and locale.
# (The umask shapes the package's folders; a release sets it.)
sleep 1
TZ=Pacific/Chatham LC_ALL=nb_NO.UTF-8 \
    "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/again" >"$tmp/cpack.log" 2>&1 || {
    cat "$tmp/cpack.log" >&2
    fail "cpack failed the second time"
}
if ! cmp -s "$deb" "$tmp/again/$(basename "$deb")"; then
    if command -v diffoscope >/dev/null; then
        diffoscope --text - "$deb" "$tmp/again/$(basename "$deb")" >&2 || true
    fi
    fail "a second cpack made a different package"
fi
packaged=$root/usr/bin/$PROGRAM
libraries=$(env -u LD_LIBRARY_PATH ldd "$packaged") || fail "ldd cannot read the packaged program"
if grep -E "not found|$build|$source_dir" <<<"$libraries" >&2; then
    fail "the packaged program does not take all its libraries from the system"
fi

# Its own X server: a missing platform plugin, library or font ends the program before its
# window appears. The server picks a free display number itself.
exec {server}< <(exec "$e2e_tool" xvfb --size 1024x768)
pids+=($!)
read -r -t 30 display <&"$server" || fail "Xvfb did not start"
exec {server}<&-

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH \
    DISPLAY="$display" QT_QPA_PLATFORMTHEME= "$packaged" >"$tmp/program.log" 2>&1 &
packaged_pid=$!
pids+=("$packaged_pid")

status=0
shown=$(DISPLAY=$display "$e2e_tool" wait-window --timeout 30 --pid "$packaged_pid" "$TITLE") ||
    status=$?
if [ "$status" -eq 2 ] || ! kill -0 "$packaged_pid" 2>/dev/null; then
    cat "$tmp/program.log" >&2
    fail "the packaged program exited before showing its window"
elif [ "$status" -ne 0 ]; then
    cat "$tmp/program.log" >&2
    fail "no visible window titled \"$TITLE\""
fi
id=${shown%% *}

# Desktops on X11 match the window to its menu entry (and icon) by WM_CLASS.
wm_class=$(desktop_value "$root/usr/share/applications/$APP_ID.desktop" StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop file has no StartupWMClass"
window_class=$(xprop -display "$display" -id "$id" WM_CLASS)
[[ $window_class == *"\"$wm_class\""* ]] ||
    fail "the window's $window_class does not match StartupWMClass=$wm_class"

echo "$(basename "$deb"): control fields, contents and first window ok"
