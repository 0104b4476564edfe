#!/usr/bin/env bash
# Cross-builds the Windows x64 program as a Release into BUILD_DIR, with its installer and its
# portable zip, against the static libraries of build-dependencies.sh (built on first use).
#   packaging/windows/build-windows.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(realpath -m "$1")

dependencies=$("$source_dir/packaging/windows/build-dependencies.sh")
# No build path in the program: the source tree, and the build folder when it lies inside it,
# are "." to the compiler.
cmake -S "$source_dir" -B "$build_dir" \
    -DCMAKE_TOOLCHAIN_FILE="$source_dir/packaging/x86_64-w64-mingw32.cmake" \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source_dir=." \
    -DBUTTERFLY_WINDOWS_DEPENDENCIES="$dependencies" -DCMAKE_BUILD_TYPE=Release \
    -DBUTTERFLY_BUILD_TESTS=OFF -DBUTTERFLY_BUILD_BENCHMARKS=OFF -DBUTTERFLY_BUILD_TOOLS=OFF
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target windows_packages
