#!/usr/bin/env bash
# Proves that a release can be rebuilt bit for bit: makes the release of the checked-out commit
# twice, in two clones at different paths, one after the other, the second with another umask,
# time zone and locale, and compares every file. Prints each file's SHA-256 in both builds;
# where two differ, diffoscope's account of how goes to WORK_DIR/diffoscope-FILE.txt.
#   packaging/compare-releases.sh [WORK_DIR]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-$source_dir/build-release-comparison}")
commit=$(git -C "$source_dir" rev-parse HEAD)

rm -rf "$work"
mkdir -p "$work"
release() { # NAME UMASK TZ LOCALE
    local clone=$work/$1/clone-of-butterfly-antenna
    git clone --quiet "$source_dir" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    echo "== Release $1: $clone, umask $2, TZ=$3, LC_ALL=$4, $(date -u '+%F %T UTC')"
    (umask "$2" && cd "$clone" && TZ=$3 LC_ALL=$4 packaging/release.sh "$work/$1/release") \
        >"$work/$1.log" 2>&1 || {
        tail -n 40 "$work/$1.log" >&2
        echo "compare-releases.sh: release $1 failed; see $work/$1.log" >&2
        exit 1
    }
}
release first 0022 UTC C.UTF-8
release second/somewhere/else 0077 Pacific/Chatham nb_NO.UTF-8

first=$work/first/release second=$work/second/somewhere/else/release
status=0
printf '%-44s %-64s %s\n' file "SHA-256 (first build)" "(second build)"
for file in $(cd "$first" && ls); do
    a=$(sha256sum <"$first/$file" | cut -d ' ' -f 1)
    b=$(sha256sum <"$second/$file" 2>/dev/null | cut -d ' ' -f 1) || b=missing
    same=equal
    if [ "$a" != "$b" ]; then
        same=DIFFERENT
        status=1
        diffoscope --text "$work/diffoscope-$file.txt" "$first/$file" "$second/$file" || true
    fi
    printf '%-44s %s %s %s\n' "$file" "$a" "$b" "$same"
done
if [ "$(cd "$first" && ls)" != "$(cd "$second" && ls)" ]; then
    echo "The two releases hold different files." >&2
    status=1
fi
[ "$status" -eq 0 ] && echo "The two releases are identical, file by file."
exit "$status"
