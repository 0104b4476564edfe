# shellcheck shell=bash
# What Debian's emscripten and Qt's CMake files for WebAssembly need in the environment, for
# the dependencies' build and the project's alike. Sourced; CACHE_ROOT names the dependency
# cache (see build-dependencies.sh).
#   EMSDK         a stand-in emscripten folder, made by build-dependencies.sh: Qt looks for
#                 emcc and emscripten's CMake files below it (see there)
#   EMSDK_PYTHON  Debian's python3 for emcc, whatever python3 comes first on the PATH
#   NODE_PATH     Debian's node modules for emcc's JavaScript tools, also under a node of
#                 another origin
export EMSDK=$CACHE_ROOT/emsdk EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
