#!/usr/bin/env bash
# Fuzzes one target for SECONDS from a copy of its seed corpus, so that the run writes nothing
# into the repository. Fails on any crash, sanitizer report, leak, timeout or out-of-memory;
# the input that caused it is kept in FINDINGS_DIR and shown here.
# Usage: run_fuzzer.sh FUZZER SEED_DIR FINDINGS_DIR SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 findings=$3 seconds=$4
name=$(basename "$fuzzer")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
mkdir -p "$findings"
rm -f "$findings/$name"-* # from an earlier run

# UBSan's reports say where only with a stack trace.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" "$work/corpus" >"$work/log" 2>&1 || status=$?
# libFuzzer's log is long; its end says what happened, and the final statistics how much ran.
grep -E '^INFO: Seed|^#[0-9]+[[:space:]]+(INITED|DONE)|^Done|^stat::' "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 80 "$work/log"
    for finding in "$findings/$name"-*; do
        [ -f "$finding" ] || continue
        echo "input that failed: $finding ($(stat -c %s "$finding") bytes), its first bytes:"
        od -A d -t x1 -N 256 "$finding"
    done
    echo "$name failed (exit status $status)"
    exit 1
fi
echo "$name: no failure in $seconds s"
