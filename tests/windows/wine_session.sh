#!/usr/bin/env bash
# Runs a command (the Windows tests' ctest) in a session of its own: an Xvfb server on a free
# display and a new Wine prefix, both made here and removed when the command ends, whatever it
# ends with. Wine's programs find them through DISPLAY and WINEPREFIX.
#   tests/windows/wine_session.sh COMMAND [ARGUMENTS...]
set -euo pipefail

session=$(mktemp -d "${TMPDIR:-/tmp}/butterfly-wine.XXXXXX")
xvfb_pid=
end_session() {
    local status=$?
    # Wine's server and the programs it runs belong to the prefix; end them before removing it.
    WINEPREFIX=$session/prefix wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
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

export WINEPREFIX=$session/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the tests need neither, and a fresh machine would ask to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >"$session/wineboot.log" 2>&1 || { cat "$session/wineboot.log" >&2; exit 1; }
wineserver -w

"$@"
