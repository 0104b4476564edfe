# shellcheck shell=bash
# Shared by the install and package tests: checks a tree holding the installed program, whether
# it came from `cmake --install` or from the unpacked .deb.

APP_ID=no.la8.ButterflyAntenna
PROGRAM=butterfly-antenna

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Width and height from a PNG's IHDR chunk, as "WxH".
png_size() {
    local bytes
    read -r -d '' -a bytes < <(od -An -v -tu1 -N24 "$1") || true
    [ "${#bytes[@]}" -eq 24 ] || fail "$1: too short for a PNG"
    [ "${bytes[*]:0:8}" = "137 80 78 71 13 10 26 10" ] || fail "$1: not a PNG"
    [ "${bytes[*]:12:4}" = "73 72 68 82" ] || fail "$1: no IHDR chunk first"
    local width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
    local height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
    echo "${width}x${height}"
}

# The value of KEY in the [Desktop Entry] group of a desktop file.
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

# check_installed_tree ROOT PREFIX: ROOT holds exactly the program's files under PREFIX.
check_installed_tree() {
    local root=$1 prefix=${2#/}
    local base=$root/$prefix
    local share=$base/share

    local expected=(
        "$prefix/bin/$PROGRAM"
        "$prefix/share/applications/$APP_ID.desktop"
        "$prefix/share/doc/$PROGRAM/copyright"
        "$prefix/share/doc/$PROGRAM/changelog.gz"
        "$prefix/share/man/man1/$PROGRAM.1.gz"
        "$prefix/share/metainfo/$APP_ID.metainfo.xml"
        "$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg"
    )
    local size
    for size in 48 64 128 256; do
        expected+=("$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
    done
    # Nothing missing, nothing extra (a stray test program or library would show up here),
    # and nothing outside the prefix.
    diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$root" && find . -type f -o -type l |
        sed 's|^\./||' | sort) >&2 || fail "installed files differ from the expected list"

    [ -x "$base/bin/$PROGRAM" ] || fail "$PROGRAM is not executable"
    local executables
    executables=$(cd "$root" && find . -type f -perm /111 | sed 's|^\./||')
    [ "$executables" = "$prefix/bin/$PROGRAM" ] ||
        fail "only the program may be executable, found: $executables"

    for size in 48 64 128 256; do
        local png=$share/icons/hicolor/${size}x${size}/apps/$APP_ID.png dimensions
        dimensions=$(png_size "$png") || exit 1
        [ "$dimensions" = "${size}x${size}" ] || fail "$png is $dimensions, not ${size}x${size}"
    done
    grep -q '<svg[^>]*viewBox=' "$share/icons/hicolor/scalable/apps/$APP_ID.svg" ||
        fail "the scalable icon has no <svg> element with a viewBox"

    # man finds the page by the program's name and reads its NAME section for whatis.
    local manual=$share/man/man1/$PROGRAM.1.gz
    gzip -t "$manual" || fail "$manual is not a whole gzip stream"
    gzip -dc "$manual" | grep -q "^$PROGRAM \\\\- " ||
        fail "$manual: no NAME line for $PROGRAM"
    gzip -t "$share/doc/$PROGRAM/changelog.gz" || fail "the changelog is not a whole gzip stream"

    # The desktop file, the metainfo and the icons must agree on one id, or the menu, the
    # software centre and the icon theme will not find each other.
    local desktop=$share/applications/$APP_ID.desktop
    local metainfo=$share/metainfo/$APP_ID.metainfo.xml
    [ "$(desktop_value "$desktop" Icon)" = "$APP_ID" ] || fail "desktop file: Icon is not $APP_ID"
    [ "$(desktop_value "$desktop" Exec)" = "$PROGRAM" ] || fail "desktop file: Exec is not $PROGRAM"
    grep -q "<id>$APP_ID</id>" "$metainfo" || fail "metainfo: id is not $APP_ID"
    grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
        fail "metainfo: launchable is not $APP_ID.desktop"
    grep -q "<binary>$PROGRAM</binary>" "$metainfo" || fail "metainfo: does not provide $PROGRAM"
}
