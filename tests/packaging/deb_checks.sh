# shellcheck shell=bash
# Shared by the package tests of every architecture: checks a Debian package's name, control
# fields, contents and lintian's verdict.
# shellcheck source-path=SCRIPTDIR
source "$(dirname "${BASH_SOURCE[0]}")/installed_tree.sh"

# check_deb DEB ARCH ROOT: DEB is the program's package for ARCH; it is unpacked into ROOT.
check_deb() {
    local deb=$1 arch=$2 root=$3
    local version
    version=$(dpkg-deb -f "$deb" Version)
    [ "$(basename "$deb")" = "${PROGRAM}_${version}_${arch}.deb" ] ||
        fail "unexpected file name $(basename "$deb")"

    field() { dpkg-deb -f "$deb" "$1"; }
    [ "$(field Package)" = "$PROGRAM" ] || fail "Package is $(field Package)"
    [ "$(field Section)" = hamradio ] || fail "Section is $(field Section)"
    [ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture), not $arch"
    [ -n "$(field Maintainer)" ] || fail "no Maintainer"
    [ -n "$(field Description)" ] || fail "no Description"
    # Listed by hand (loaded at run time) and found by dpkg-shlibdeps (linked).
    local depends package
    depends=$(field Depends)
    for package in qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core libqt6widgets6 \
        libqt6gui6 libqt6core6 libstdc++6 libc6; do
        [[ ",$depends," =~ ,\ ?"$package"[\ ,] ]] || fail "Depends lacks $package: $depends"
    done

    dpkg-deb -x "$deb" "$root"
    check_installed_tree "$root" /usr
    local release changelog
    release=$(grep -o -m 1 '<release version="[^"]*"' \
        "$root/usr/share/metainfo/$APP_ID.metainfo.xml" | cut -d '"' -f 2) || true
    [ "$release" = "$version" ] ||
        fail "the newest release in the metainfo is $release, the package is $version"
    changelog=$(gzip -dc "$root/usr/share/doc/$PROGRAM/changelog.gz" |
        sed -n "1s/^$PROGRAM (\([^)]*\)).*/\1/p")
    [ "$changelog" = "$version" ] ||
        fail "the newest entry in the changelog is '$changelog', the package is $version"
    gzip -dc "$root/usr/share/man/man1/$PROGRAM.1.gz" | grep -q "^\.TH .*\"$PROGRAM $version\"" ||
        fail "the manual page does not name version $version"

    # Debian's own checks of a package: errors and warnings fail it, remarks do not.
    lintian --fail-on error,warning "$deb" >&2 || fail "lintian finds errors or warnings"

    # The packaged program takes its libraries from the system, not from the build.
    if readelf -d "$root/usr/bin/$PROGRAM" | grep -E '\((RPATH|RUNPATH)\)' >&2; then
        fail "the packaged program carries a library search path"
    fi
}
