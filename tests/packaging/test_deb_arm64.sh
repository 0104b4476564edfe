#!/usr/bin/env bash
# Cross-builds the arm64 Debian package into OUT_DIR as `./dev package arm64` does, checks its
# control fields, contents and lintian's verdict, and leaves it unpacked in OUT_DIR/root for the
# test that runs the packaged program. Further arguments go to the CMake configuration.
#   test_deb_arm64.sh OUT_DIR SOURCE_DIR [CMAKE_ARGUMENTS...]
set -euo pipefail
out=$1 source_dir=$(realpath "$2")
shift 2
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/deb_checks.sh"

mkdir -p "$out"
out=$(realpath "$out")
"$source_dir/packaging/build-deb.sh" "$out" arm64 "$@" >"$out/build.log" 2>&1 || {
    tail -n 50 "$out/build.log" >&2
    fail "the arm64 package did not build (whole log: $out/build.log)"
}
debs=("$out"/*.deb)
if [ "${#debs[@]}" -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "no single .deb in $out: ${debs[*]}"
fi
deb=${debs[0]}
root=$out/root
rm -rf "$root"
check_deb "$deb" arm64 "$root"

packaged=$root/usr/bin/$PROGRAM
readelf -h "$packaged" | grep -Eq 'Machine:[[:space:]]+AArch64' ||
    fail "the packaged program is not an arm64 program"
# Debian's hardening for arm64: position-independent, relocations read-only and bound at load.
headers=$(readelf -d -l "$packaged")
for mark in 'GNU_RELRO' '\(FLAGS_1\).*NOW.*PIE'; do
    grep -Eq "$mark" <<<"$headers" || fail "the packaged program lacks $mark: not hardened"
done
# arm64's own loader lists what the program would load on a Raspberry Pi: every library found,
# all of them the system's arm64 ones.
libraries=$(env -u LD_LIBRARY_PATH qemu-aarch64 /lib/ld-linux-aarch64.so.1 --list "$packaged") ||
    fail "the arm64 loader cannot resolve the packaged program's libraries"
if grep -E "not found|$out|$source_dir" <<<"$libraries" >&2; then
    fail "the packaged program does not take all its libraries from the system"
fi
if grep '=>' <<<"$libraries" | grep -v '=> /\(usr/\)\?lib/aarch64-linux-gnu/' >&2; then
    fail "the packaged program loads libraries from outside the arm64 library directory"
fi

echo "$(basename "$deb"): control fields, contents and libraries ok"
