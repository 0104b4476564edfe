#!/usr/bin/env bash
# Start-up time and peak memory of the program beside a minimal Qt Widgets program with a
# window of the same size, on a private Xvfb display.
#   bench/startup_benchmark.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-40}

display=""
for number in $(seq 70 99); do
    if [ ! -e "/tmp/.X11-unix/X$number" ] && [ ! -e "/tmp/.X$number-lock" ]; then
        display=":$number"
        break
    fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

# On a machine with two or more processors the X server keeps the last one and the programs
# the first: without this the scheduler moves both about, and medians of the same program
# drift by several milliseconds between runs.
server_cpu=() client_cpu=()
processors=$(nproc)
if [ "$processors" -ge 2 ] && command -v taskset >/dev/null; then
    server_cpu=(taskset -c "$((processors - 1))")
    client_cpu=(taskset -c 0)
fi

"${server_cpu[@]}" Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
runtime=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$runtime"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$runtime
"${client_cpu[@]}" "$build/bench/startup_driver" "$runs" \
    butterfly-antenna "$build/app/butterfly-antenna" "Butterfly som inverted V antenne" \
    minimal-text-window "$build/bench/minimal_text_window" "Minimal window" \
    minimal-window "$build/bench/minimal_window" "Minimal window"
