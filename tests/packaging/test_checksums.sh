#!/usr/bin/env bash
# The checksums and signature of a release, as a user checks a download: SHA256SUMS names every
# file with its right sum, the signature made with the releaser's key (here a throwaway one in a
# keyring of the test's own) verifies, and a changed file or a changed SHA256SUMS is caught.
# Usage: test_checksums.sh SOURCE_DIR
set -euo pipefail
source_dir=$(realpath "$1")
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
tmp=$(mktemp -d)
trap 'gpgconf --kill all >/dev/null 2>&1 || true; rm -rf "$tmp"' EXIT
release=$tmp/release
mkdir -p "$release"
for file in butterfly-antenna_1.0.0_amd64.deb butterfly-antenna-1.0.0-win64.zip \
    butterfly-antenna-1.0.0.tar.xz; do
    head -c 1000 /dev/urandom >"$release/$file"
done
echo "not released" >"$release/notes.txt"

# Without a key: the sums alone.
env -u BUTTERFLY_SIGNING_KEY "$source_dir/packaging/checksums.sh" "$release"
[ ! -e "$release/SHA256SUMS.asc" ] || fail "a signature without a key"
[ "$(cut -d ' ' -f 3 "$release/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ')" = \
    "butterfly-antenna-1.0.0-win64.zip butterfly-antenna-1.0.0.tar.xz butterfly-antenna_1.0.0_amd64.deb " ] ||
    fail "SHA256SUMS does not list the release files alone: $(cat "$release/SHA256SUMS")"
(cd "$release" && sha256sum --check --quiet SHA256SUMS) || fail "the sums do not check"

# With a throwaway key, no passphrase, in a keyring of the test's own.
export GNUPGHOME=$tmp/gnupg
mkdir -m 700 "$GNUPGHOME"
gpg --batch --quiet --passphrase '' --quick-generate-key "Release test <release-test@example.invalid>" \
    ed25519 sign never 2>/dev/null || fail "gpg cannot make a key"
BUTTERFLY_SIGNING_KEY=release-test@example.invalid "$source_dir/packaging/checksums.sh" "$release"
gpg --batch --quiet --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS" 2>/dev/null ||
    fail "the signature does not verify"

# What a user's checks catch.
printf 'x' >>"$release/butterfly-antenna-1.0.0.tar.xz"
if (cd "$release" && sha256sum --check --quiet SHA256SUMS >/dev/null 2>&1); then
    fail "a changed file passed the sums"
fi
echo "$(sha256sum <"$release/butterfly-antenna-1.0.0.tar.xz" | cut -d ' ' -f 1)  extra.tar.xz" \
    >>"$release/SHA256SUMS"
if gpg --batch --quiet --verify "$release/SHA256SUMS.asc" "$release/SHA256SUMS" 2>/dev/null; then
    fail "a changed SHA256SUMS passed the signature"
fi
echo "SHA256SUMS and its signature ok"
