#!/usr/bin/env bash
# Installs the build tree into a DESTDIR, once for a system prefix and once for a per-user
# one, and checks what lands where. Usage: test_install.sh BUILD_DIR CMAKE
set -euo pipefail
build=$1 cmake=$2
# shellcheck source-path=SCRIPTDIR
source "$(dirname "$0")/installed_tree.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for prefix in /usr /home/user/.local; do
    root=$tmp/root$(echo "$prefix" | tr / _)
    DESTDIR=$root "$cmake" --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 || {
        cat "$tmp/install.log" >&2
        fail "cmake --install --prefix $prefix failed"
    }
    check_installed_tree "$root" "$prefix"
    echo "install with prefix $prefix: ok"
done
