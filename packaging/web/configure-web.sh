#!/usr/bin/env bash
# Configures a WebAssembly build of the project in BUILD_DIR against the prefix PREFIX that
# build-dependencies.sh printed (GMP and MPFR), with Debian's emscripten; further arguments go to
# cmake.
#   packaging/web/configure-web.sh PREFIX BUILD_DIR [CMAKE-ARGUMENTS...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$1 build_dir=$2
shift 2

# Building needs the same environment: source emscripten-environment.sh for it too.
# shellcheck source=emscripten-environment.sh
source "$(dirname "$0")/emscripten-environment.sh"
# No build path in what is built: the source tree is "." to the compiler. The libraries are
# found in the prefix, to which (and to emscripten's own root) the toolchain file confines the
# search. The tests are programs with emscripten's JavaScript runtime and run under node, which
# must not take their .wasm for a web address to fetch.
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=." \
    -DBUTTERFLY_BUILD_TOOLS=OFF "$@"
