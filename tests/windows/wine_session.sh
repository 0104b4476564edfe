#!/usr/bin/env bash
# Runs a command (the Windows tests' ctest) in a session of its own: an Xvfb server on a free
# display with openbox managing its windows, both from the end-to-end toolkit's e2e-tool that
# the Windows build BUILD_DIR has built for this machine, and a new Wine prefix, all made here
# and removed when the command ends, whatever it ends with. Wine's programs find them through
# DISPLAY and WINEPREFIX.
#   tests/windows/wine_session.sh BUILD_DIR COMMAND [ARGUMENTS...]
set -euo pipefail
e2e_tool=$1/e2e-tool/e2e-tool
shift
[ -x "$e2e_tool" ] || { echo "no $e2e_tool: build the Windows build first" >&2; exit 1; }

session=$(mktemp -d "${TMPDIR:-/tmp}/butterfly-wine.XXXXXX")
server_pid=
end_session() {
    local status=$?
    # Wine's server and the programs it runs belong to the prefix; end them before removing it.
    WINEPREFIX=$session/prefix wineserver -k 2>/dev/null || true
    [ -z "$server_pid" ] || "$e2e_tool" end "$server_pid"
    rm -rf "$session"
    exit "$status"
}
trap end_session EXIT
trap 'exit 130' INT TERM

# A window manager, as every Windows desktop has one: without it Wine waits two seconds for a
# manager's answer each time a window is shown or hidden. The display is named once the
# manager manages it.
exec {server}< <(exec "$e2e_tool" xvfb --size 1280x1024 --window-manager openbox)
server_pid=$!
read -r -t 120 DISPLAY <&"$server" || { echo "no X server with openbox on it" >&2; exit 1; }
exec {server}<&-
export DISPLAY

export WINEPREFIX=$session/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the tests need neither, and a fresh machine would ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >"$session/wineboot.log" 2>&1 || { cat "$session/wineboot.log" >&2; exit 1; }
wineserver -w

# One Wine program that waits (on a pipe that never ends) for the whole session. Wine's own
# services (services.exe, explorer.exe, …) start once, for it, with no test's output attached,
# and stay up. Started by a test, they would keep that test's output open until the last Wine
# program ended, and ctest would count the test as running until then.
mkfifo "$session/hold"
# shellcheck disable=SC2034 # held open, unread, for the whole session
exec {hold_fd}<>"$session/hold"
wine cmd /c pause <"$session/hold" >/dev/null 2>&1 &
# Its cmd.exe runs once Wine's services and desktop are up.
waiting() {
    local pid
    for pid in $(pgrep -f 'cmd.exe /c pause'); do
        tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" &&
            return 0
    done
    return 1
}
for _ in $(seq 300); do
    waiting && break
    sleep 0.1
done
waiting || { echo "Wine did not start its services" >&2; exit 1; }

"$@"
