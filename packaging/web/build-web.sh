#!/usr/bin/env bash
# Builds the web page as a Release into BUILD_DIR, against the static libraries of
# build-dependencies.sh (built on first use): the folder of static files BUILD_DIR/site and its
# zip beside it.
#   packaging/web/build-web.sh BUILD_DIR
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=$(realpath -m "$1")

dependencies=$("$source_dir/packaging/web/build-dependencies.sh")
"$source_dir/packaging/web/configure-web.sh" "$dependencies" "$build_dir" \
    -DCMAKE_BUILD_TYPE=Release -DBUTTERFLY_BUILD_TESTS=OFF
# shellcheck source=emscripten-environment.sh
source "$source_dir/packaging/web/emscripten-environment.sh"
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)" --target web_package
echo "The page: $build_dir/site"
