#!/usr/bin/env bash
# Builds the program for WebAssembly as a Release into BUILD_DIR, against the static libraries
# of build-dependencies.sh (built on first use), and assembles the web page: the folder of
# static files BUILD_DIR/site and its zip beside it. With --benchmarks, also the page of the
# benchmark's yardstick (bench/web/page_benchmark.py measures both).
#   packaging/web/build-web.sh BUILD_DIR [--benchmarks]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(realpath -m "$1")
benchmarks=OFF targets=(web_package)
if [ "${2:-}" = --benchmarks ]; then
    benchmarks=ON targets+=(minimal_page)
fi

dependencies=$("$source_dir/packaging/web/build-dependencies.sh")
"$source_dir/packaging/web/configure-web.sh" "$dependencies" "$build_dir" \
    -DCMAKE_BUILD_TYPE=Release -DBUTTERFLY_BUILD_TESTS=OFF \
    -DBUTTERFLY_BUILD_BENCHMARKS="$benchmarks"
CACHE_ROOT=$(dirname "$dependencies")
# shellcheck source=emscripten-environment.sh
source "$source_dir/packaging/web/emscripten-environment.sh"
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target "${targets[@]}"
echo "The page: $build_dir/site"
