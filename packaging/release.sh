#!/usr/bin/env bash
# Makes a release of the checked-out commit into OUTPUT_DIR (release/ by default): the Debian
# packages for amd64 and arm64, the Windows installer and zip, the web page's zip, the source as
# committed, and SHA256SUMS over them; with BUTTERFLY_SIGNING_KEY naming an OpenPGP key of the
# releaser's keyring, also SHA256SUMS.asc, a detached signature made with gpg.
#   packaging/release.sh [OUTPUT_DIR]
# The same commit gives the same bytes, built in any folder, at any time, with any umask, time
# zone or locale, for given Windows and web dependency caches: every time stamp is the commit's
# time (SOURCE_DATE_EPOCH) and no build path reaches a file.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
cd "$source_dir"
output_dir=$(realpath -m "${1:-release}")

# What is released is the commit, so nothing else may be in the tree; the output folder and
# the build folders are ignored by git.
if [ -n "$(git status --porcelain --untracked-files=normal)" ]; then
    echo "release.sh: the tree has changes that are not committed; commit or stash them:" >&2
    git status --short >&2
    exit 1
fi

# The environment that would otherwise reach the files.
umask 022
export TZ=UTC LC_ALL=C.UTF-8 LANGUAGE=
unset LANG
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

version=$(cmake -P packaging/project_version.cmake 2>&1)
commit=$(git rev-parse HEAD)
echo "Releasing butterfly-antenna $version from commit $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH)"

# Build folders inside the source tree, which the compiler maps to "." in what it writes.
builds=build-release
rm -rf "$builds"
mkdir -p "$builds"

packaging/build-deb.sh "$builds/deb-amd64" amd64
packaging/build-deb.sh "$builds/deb-arm64" arm64
packaging/windows/build-windows.sh "$builds/windows"
packaging/web/build-web.sh "$builds/web"

rm -rf "$output_dir"
mkdir -p "$output_dir"
cp "$builds/deb-amd64/butterfly-antenna_${version}_amd64.deb" \
    "$builds/deb-arm64/butterfly-antenna_${version}_arm64.deb" \
    "$builds/windows/butterfly-antenna-${version}-win64-setup.exe" \
    "$builds/windows/butterfly-antenna-${version}-win64.zip" \
    "$builds/web/butterfly-antenna-${version}-web.zip" "$output_dir/"
# git archive stamps every member with the commit's time; xz on one thread is deterministic.
git archive --format=tar --prefix="butterfly-antenna-$version/" "$commit" |
    xz -9 --threads=1 >"$output_dir/butterfly-antenna-$version.tar.xz"

packaging/checksums.sh "$output_dir"
rm -rf "$builds"
echo "Release $version in $output_dir:"
cat "$output_dir/SHA256SUMS"
