#!/usr/bin/env bash
# Builds the Debian package from the build tree with the project's CPack settings, checks its
# control fields and contents, and starts the packaged program on its own X server until its
# main window is up. Usage: test_deb.sh BUILD_DIR CPACK SOURCE_DIR
set -euo pipefail
build=$(realpath "$1") cpack=$2 source_dir=$(realpath "$3")
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/deb_checks.sh"
TITLE="Butterfly som inverted V antenne"

tmp=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do # the program before its X server
        kill "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# Polls COMMAND every 0.1 s for at most SECONDS seconds.
wait_for() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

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
# window appears. -displayfd lets the server pick a free display number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$tmp/display" || {
    cat "$tmp/xvfb.log" >&2
    fail "Xvfb did not start"
}
display=:$(head -n 1 "$tmp/display")

env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH \
    DISPLAY="$display" QT_QPA_PLATFORMTHEME= "$packaged" >"$tmp/program.log" 2>&1 &
packaged_pid=$!
pids+=("$packaged_pid")

window_id() {
    xwininfo -display "$display" -root -tree 2>/dev/null |
        awk -v title="\"$TITLE\"" 'index($0, title) && !id { id = $1 } END { print id }'
}
viewable() {
    local info
    info=$(xwininfo -display "$display" -id "$1" 2>/dev/null) && [[ $info == *"Map State: IsViewable"* ]]
}
main_window_shown() {
    kill -0 "$packaged_pid" 2>/dev/null || return 0 # exited: stop waiting
    local id
    id=$(window_id)
    [ -n "$id" ] && viewable "$id"
}
wait_for 30 main_window_shown || true
if ! kill -0 "$packaged_pid" 2>/dev/null; then
    cat "$tmp/program.log" >&2
    fail "the packaged program exited before showing its window"
fi
id=$(window_id)
if [ -z "$id" ] || ! viewable "$id"; then
    xwininfo -display "$display" -root -tree >&2
    cat "$tmp/program.log" >&2
    fail "no visible window titled \"$TITLE\""
fi

# Desktops on X11 match the window to its menu entry (and icon) by WM_CLASS.
wm_class=$(desktop_value "$root/usr/share/applications/$APP_ID.desktop" StartupWMClass)
[ -n "$wm_class" ] || fail "the desktop file has no StartupWMClass"
window_class=$(xprop -display "$display" -id "$id" WM_CLASS)
[[ $window_class == *"\"$wm_class\""* ]] ||
    fail "the window's $window_class does not match StartupWMClass=$wm_class"

echo "$(basename "$deb"): control fields, contents and first window ok"
