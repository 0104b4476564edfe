#!/usr/bin/env bash
# Configures a WebAssembly build of the project in BUILD_DIR against the prefix PREFIX that
# build-dependencies.sh printed, with Debian's emscripten; further arguments go to cmake.
#   packaging/web/configure-web.sh PREFIX BUILD_DIR [CMAKE-ARGUMENTS...]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
prefix=$1 build_dir=$2
shift 2

# Building needs the same environment: source emscripten-environment.sh for it too.
CACHE_ROOT=$(dirname "$prefix")
# shellcheck source=emscripten-environment.sh
source "$(dirname "$0")/emscripten-environment.sh"
# No build path in the program: the source tree is "." to the compiler. Programs built here
# (the tests) run under node, which must not take their .wasm for a web address.
cmake -S "$source_dir" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch;$source_dir/packaging/web/run-under-node.js" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=." \
    -DBUTTERFLY_BUILD_TOOLS=OFF "$@"
