#!/usr/bin/env bash
# Builds the static libraries that the web page's core and its tests link, for WebAssembly with
# Debian's emscripten, from Debian's own source packages, and prints the prefix they are
# installed in:
#   gmp, mpfr4     the exact calculation's emulated path (WebAssembly has no x87) and the tests'
#                  reference arithmetic
# The prefix is ${XDG_CACHE_HOME:-~/.cache}/butterfly-antenna/wasm32 (or
# $BUTTERFLY_DEPENDENCY_CACHE/wasm32). Each library is built again only when what shapes it
# changes: its source package's version, the compiler, or its build steps in this script.
# Needs: a deb-src entry, dpkg-dev, m4, emscripten.
set -euo pipefail
cache_root=${BUTTERFLY_DEPENDENCY_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/butterfly-antenna}
prefix=$cache_root/wasm32
jobs=$(nproc 2>/dev/null || echo 2)
here=$(cd "$(dirname "$0")" && pwd)
platform=web platform_name=WebAssembly

# A prefix from the time the page carried Qt holds Qt and libjpeg for WebAssembly too, which
# nothing builds or links any more: it goes, and GMP and MPFR are built anew once.
if compgen -G "$prefix/.built-qt-*" >/dev/null || compgen -G "$prefix/.built-jpeg-*" >/dev/null; then
    echo "Removing the WebAssembly Qt and libjpeg of earlier builds from $prefix" >&2
    rm -rf "$prefix" "$cache_root/emsdk"
fi

# shellcheck source=emscripten-environment.sh
source "$here/emscripten-environment.sh"
# The first line only, read to the end: emcc fails when the reader leaves before it has written.
compiler_version=$(emcc --version | sed -n 1p)

# Plain C, no assembly: WebAssembly is none of GMP's machines. GMP's generators of tables run
# on this machine (CC_FOR_BUILD). Both libraries optimised for size, as the page's core is: they
# are most of its module.
build_gmp() {
    if [ ! -f "$1/doc/Makefile.in" ]; then
        mkdir -p "$1/doc"
        printf 'all install check clean distclean:\n' >"$1/doc/Makefile.in"
    fi
    (cd "$1" && CC_FOR_BUILD=gcc CFLAGS=-Oz emconfigure ./configure --host=none --prefix="$prefix" \
        --disable-assembly --enable-static --disable-shared --enable-cxx=no &&
        emmake make -j "$jobs" && emmake make install)
}

build_mpfr() {
    (cd "$1" && CFLAGS=-Oz emconfigure ./configure --host=none --prefix="$prefix" --enable-static \
        --disable-shared --with-gmp="$prefix" && emmake make -j "$jobs" && emmake make install)
}

# shellcheck source=../dependency_builds.sh
source "$here/../dependency_builds.sh"
build_all
