#!/usr/bin/env bash
# Start-up time and peak memory of the program beside a minimal Qt Widgets program with a
# window of the same size, on a private Xvfb display. Needs a build with the tests, whose
# end-to-end toolkit starts the display.
#   bench/startup_benchmark.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-40}

# On a machine with two or more processors the X server keeps the last one and the programs
# the first: without this the scheduler moves both about, and medians of the same program
# drift by several milliseconds between runs.
server_cpu=() client_cpu=()
processors=$(nproc)
if [ "$processors" -ge 2 ] && command -v taskset >/dev/null; then
    server_cpu=(taskset -c "$((processors - 1))")
    client_cpu=(taskset -c 0)
fi

# The end-to-end toolkit's Xvfb, on a display number that the server picks itself.
tool=$build/tests/e2e/e2e-tool
exec {server}< <(exec "${server_cpu[@]}" "$tool" xvfb --size 1280x1024)
xvfb=$!
runtime=$(mktemp -d)
trap '"$tool" end "$xvfb"; rm -rf "$runtime"' EXIT
read -r -t 60 display <&"$server" || { echo "Xvfb did not start" >&2; exit 1; }
exec {server}<&-

export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
"${client_cpu[@]}" "$build/bench/startup_driver" "$runs" \
    butterfly-antenna "$build/app/butterfly-antenna" "Butterfly som inverted V antenne" \
    minimal-text-window "$build/bench/minimal_text_window" "Minimal window" \
    minimal-window "$build/bench/minimal_window" "Minimal window"
