#!/usr/bin/env bash
# Builds the static libraries that the web program and its tests link, for WebAssembly with
# Debian's emscripten, from Debian's own source packages, and prints the prefix they are
# installed in:
#   libjpeg-turbo  the program's JPEG decoder
#   qt6-base       Core, Gui, Widgets and Test with the wasm platform, single-threaded, without
#                  asyncify (no nested event loop: the detail windows open with QDialog::open())
#   gmp, mpfr4     the exact calculation's emulated path and the tests' reference arithmetic
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/butterfly-antenna/wasm32 (or
# $BUTTERFLY_DEPENDENCY_CACHE/wasm32). Each library is built again only when what shapes it
# changes: its source package's version, the compiler, or its build steps in this script.
# Needs: a deb-src entry, dpkg-dev, cmake, ninja-build, m4, emscripten, and qt6-base-dev-tools
# (moc, uic and rcc of the same Qt version run on this machine).
set -euo pipefail
cache_root=${BUTTERFLY_DEPENDENCY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/butterfly-antenna}
prefix=$cache_root/wasm32
jobs=$(nproc 2>/dev/null || echo 2)
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# Absolute: the patches are applied from inside the scratch folders.
here=$(cd "$(dirname "$0")" && pwd)
platform=web platform_name=WebAssembly patches=$here/patches

CACHE_ROOT=$cache_root
# shellcheck source=emscripten-environment.sh
source "$here/emscripten-environment.sh"
# Qt's wasm build looks for emscripten through EMSDK: a folder whose .emscripten names the root
# below it, where it runs emcc and finds cmake/. Debian's emscripten keeps its scripts in
# /usr/share/emscripten and its emcc in /usr/bin, so a stand-in folder points at both.
mkdir -p "$EMSDK/emscripten"
ln -sfn /usr/bin/emcc "$EMSDK/emscripten/emcc"
ln -sfn /usr/share/emscripten/cmake "$EMSDK/emscripten/cmake"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$EMSDK/.emscripten"
# The first line only, read to the end: emcc fails when the reader leaves before it has written.
compiler_version=$(emcc --version | sed -n 1p)

# CMake cannot read type sizes out of a wasm module; wasm32's are given.
build_jpeg() {
    cmake -S "$1" -B jpeg-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_JPEG8=OFF \
        -DWITH_SIMD=OFF -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE \
        -DUNSIGNED_LONG=4
    cmake --build jpeg-build -j "$jobs"
    cmake --install jpeg-build
}

# Single-threaded and without asyncify, which would make the program half again as large. No
# Vista style here, so the widgets it keeps in go too: the main window and its tool bar with the
# patch beside this script. Only the default font, the one the program draws with (another
# patch), and no built-in copy of the MIME database, which nothing in the program asks.
build_qt() {
    local options
    mapfile -t options < <(qt_configure_options thread inputdialog mainwindow tabwidget tabbar \
        treeview tableview mimetype-database)
    cmake -S "$1" -B qt-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
    cmake --build qt-build -j "$jobs"
    cmake --install qt-build
}

# Plain C, no assembly: WebAssembly is none of GMP's machines. GMP's generators of tables run
# on this machine (CC_FOR_BUILD).
build_gmp() {
    if [ ! -f "$1/doc/Makefile.in" ]; then
        mkdir -p "$1/doc"
        printf 'all install check clean distclean:\n' >"$1/doc/Makefile.in"
    fi
    (cd "$1" && CC_FOR_BUILD=gcc emconfigure ./configure --host=none --prefix="$prefix" \
        --disable-assembly --enable-static --disable-shared --enable-cxx=no &&
        emmake make -j "$jobs" && emmake make install)
}

build_mpfr() {
    (cd "$1" && emconfigure ./configure --host=none --prefix="$prefix" --enable-static \
        --disable-shared --with-gmp="$prefix" && emmake make -j "$jobs" && emmake make install)
}

# shellcheck source=../dependency_builds.sh
source "$here/../dependency_builds.sh"
build_all
