#!/usr/bin/env bash
# Runs a command (the Windows tests' ctest) in a session of its own: an Xvfb server on a free
# display with openbox managing its windows, and a new Wine prefix, all made here and removed
# when the command ends, whatever it ends with. Wine's programs find them through DISPLAY and
# WINEPREFIX.
#   tests/windows/wine_session.sh COMMAND [ARGUMENTS...]
set -euo pipefail

session=$(mktemp -d "${TMPDIR:-/tmp}/butterfly-wine.XXXXXX")
xvfb_pid=
openbox_pid=
end_session() {
    local status=$?
    # Wine's server and the programs it runs belong to the prefix; end them before removing it.
    WINEPREFIX=$session/prefix wineserver -k 2>/dev/null || true
    for pid in $openbox_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    done
    rm -rf "$session"
    exit "$status"
}
trap end_session EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it accepts clients.
exec {display_fd}>"$session/display"
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp -noreset \
    >"$session/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$session/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
exec {display_fd}>&-
export DISPLAY=:$(head -n1 "$session/display")

# A window manager, as every Windows desktop has one: without it Wine waits two seconds for a
# manager's answer each time a window is shown or hidden.
openbox --sm-disable >"$session/openbox.log" 2>&1 &
openbox_pid=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$openbox_pid" 2>/dev/null || { cat "$session/openbox.log" >&2; exit 1; }
    sleep 0.1
done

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
