#!/usr/bin/env bash
# Writes SHA256SUMS over the release files in DIR and, when BUTTERFLY_SIGNING_KEY names an
# OpenPGP key in the releaser's keyring (GNUPGHOME), SHA256SUMS.asc, its detached signature.
# The key stays in the keyring: nothing of it is written anywhere else.
#   packaging/checksums.sh DIR
set -euo pipefail
cd "$1"
rm -f SHA256SUMS SHA256SUMS.asc
files=()
for file in *.deb *.exe *.zip *.tar.xz; do
    [ -f "$file" ] && files+=("$file")
done
if [ ${#files[@]} -eq 0 ]; then
    echo "checksums.sh: no release files in $1" >&2
    exit 1
fi
LC_ALL=C sha256sum -- "${files[@]}" >SHA256SUMS
if [ -n "${BUTTERFLY_SIGNING_KEY:-}" ]; then
    gpg --batch --yes --local-user "$BUTTERFLY_SIGNING_KEY" --armor --detach-sign \
        --output SHA256SUMS.asc SHA256SUMS
fi
