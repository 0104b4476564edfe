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
compiler_version=$(x86_64-w64-mingw32-g++-posix --version | sed -n 1p)
platform=windows platform_name="Windows (x86_64)" patches=$here/patches

build_jpeg() {
    cmake -S "$1" -B jpeg-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
        -DCMAKE_ASM_NASM_COMPILER=nasm
    cmake --build jpeg-build -j "$jobs"
    cmake --install jpeg-build
}

# Without OpenGL: dynamic GL, Direct2D and DirectWrite 3 go with it.
build_qt() {
    local options
    mapfile -t options < <(qt_configure_options opengl dynamicgl vulkan directwrite3 direct2d)
    cmake -S "$1" -B qt-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}" \
        -DFEATURE_accessibility=ON -DFEATURE_freetype=ON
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

# shellcheck source=../dependency_builds.sh
source "$(dirname "$0")/../dependency_builds.sh"
build_all
