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

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

export DISPLAY=$display QT_QPA_PLATFORM=xcb
"$build/bench/startup_driver" "$runs" \
    butterfly-antenna "$build/app/butterfly-antenna" "Butterfly som inverted V antenne" \
    minimal-window "$build/bench/minimal_window" "Minimal window" \
    minimal-text-window "$build/bench/minimal_text_window" "Minimal window"
