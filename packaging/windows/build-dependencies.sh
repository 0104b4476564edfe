#!/usr/bin/env bash
# Builds the static libraries that the Windows program and its tests link, from Debian's own
# source packages with Debian's mingw-w64, and prints the prefix they are installed in:
#   libjpeg-turbo  the program's JPEG decoder
#   qt6-base       Core, Gui, Widgets and Test, with the windows and offscreen platforms
#   gmp, mpfr4     the tests' reference arithmetic
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/butterfly-antenna/mingw-x86_64 (or
# $BUTTERFLY_DEPENDENCY_CACHE/mingw-x86_64). Each library is built again only when what shapes it
# changes: its source package's version, the compiler, its build steps in this script, or the
# patches kept beside it; a second run finds them all built and takes a second.
# Needs: a deb-src entry, dpkg-dev, cmake, ninja-build, nasm, m4, g++-mingw-w64-x86-64-posix,
# and qt6-base-dev-tools (moc, uic and rcc of the same Qt version run on this machine).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
toolchain=$here/../x86_64-w64-mingw32.cmake
cache_root=${BUTTERFLY_DEPENDENCY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/butterfly-antenna}
prefix=$cache_root/mingw-x86_64
jobs=$(nproc 2>/dev/null || echo 2)
host=x86_64-w64-mingw32
compiler_version=$(x86_64-w64-mingw32-g++-posix --version | head -n1)

# The version of a source package that the installed binary package was built from: the host
# Qt's tools must match the Qt they build for, and the tests compare against the same MPFR.
# Named with this machine's architecture: the arm64 stage installs the same packages for arm64.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1:$(dpkg --print-architecture)"
}

build_jpeg() {
    cmake -S "$1" -B jpeg-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
        -DCMAKE_ASM_NASM_COMPILER=nasm
    cmake --build jpeg-build -j "$jobs"
    cmake --install jpeg-build
}

# Debian's tarball leaves out the Wintab headers (tablet input) and the OpenGL-less build needs
# dynamic GL, Direct2D and DirectWrite 3 off; Qt's own zlib, libpng, FreeType, HarfBuzz, PCRE2.
build_qt() {
    # Widgets and documents the program and its tests never show, off by Qt's own feature
    # switches: less of Qt to compile. Inside this function, so that the cache key sees them.
    # Not inputdialog: the Windows Vista style includes its header whatever the features.
    local unused=(graphicsview mdiarea calendarwidget datetimeedit filedialog colordialog
        fontdialog fontcombobox wizard progressdialog errormessage undoview undogroup
        undostack undocommand columnview lcdnumber dial splashscreen keysequenceedit toolbox
        treewidget tablewidget pdf movie textodfwriter textmarkdownreader textmarkdownwriter)
    local switches=() feature
    for feature in "${unused[@]}"; do
        switches+=("-DFEATURE_$feature=OFF")
    done
    cmake -S "$1" -B qt-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DQT_FEATURE_optimize_size=ON -DINPUT_openssl=no \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF \
        -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_directwrite3=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_sessionmanager=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        -DFEATURE_testlib=ON -DFEATURE_accessibility=ON -DFEATURE_freetype=ON \
        "${switches[@]}"
    cmake --build qt-build -j "$jobs"
    cmake --install qt-build
}

build_gmp() {
    # Debian's tarball leaves the manual out; its folder gets a makefile that does nothing.
    if [ ! -f "$1/doc/Makefile.in" ]; then
        mkdir -p "$1/doc"
        printf 'all install check clean distclean:\n' >"$1/doc/Makefile.in"
    fi
    (cd "$1" && ./configure --host="$host" --prefix="$prefix" --enable-static \
        --disable-shared --enable-cxx=no && make -j "$jobs" && make install)
}

build_mpfr() {
    (cd "$1" && ./configure --host="$host" --prefix="$prefix" --enable-static \
        --disable-shared --with-gmp="$prefix" && make -j "$jobs" && make install)
}

# build LIBRARY SOURCE-PACKAGE BINARY-PACKAGE: fetches the source of the installed version,
# applies patches/LIBRARY-*.patch and runs build_LIBRARY in a scratch folder, unless a stamp
# says that the same inputs were built before.
build() {
    local library=$1 source_package=$2 version
    version=$(source_version "$3")
    local patches=("$here"/patches/"$library"-*.patch)
    local key
    key=$( (echo "$version $compiler_version"; declare -f "build_$library"; cat /dev/null "${patches[@]}") |
        sha256sum | cut -c1-16)
    local stamp=$prefix/.built-$library-$key
    [ -f "$stamp" ] && return 0

    echo "Building $source_package $version for Windows (x86_64)" >&2
    local work=$cache_root/work-$library
    rm -rf "$work" "$prefix"/.built-"$library"-*
    mkdir -p "$work" "$prefix"
    (
        cd "$work"
        apt-get source --only-source "$source_package=$version"
        local source
        source=$(find . -mindepth 1 -maxdepth 1 -type d | head -n1)
        for patch in "${patches[@]}"; do
            patch -d "$source" -p1 <"$patch"
        done
        "build_$library" "$source"
    ) >&2
    rm -rf "$work"
    touch "$stamp"
}

shopt -s nullglob
# Qt takes most of the time, and its configure runs on one core for minutes: the small
# libraries build beside it, each into its own scratch folder.
(
    build jpeg libjpeg-turbo libjpeg62-turbo-dev
    build gmp gmp libgmp-dev
    build mpfr mpfr4 libmpfr-dev
) &
small_libraries=$!
trap 'kill "$small_libraries" 2>/dev/null || true' EXIT
build qt qt6-base qt6-base-dev
wait "$small_libraries"
trap - EXIT
echo "$prefix"
