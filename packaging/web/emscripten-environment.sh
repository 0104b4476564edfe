# shellcheck shell=bash
# What Debian's emscripten needs in the environment, for the dependencies' build and the
# project's alike. Sourced.
#   EMSDK_PYTHON  Debian's python3 for emcc, whatever python3 comes first on the PATH
#   NODE_PATH     Debian's node modules for emcc's JavaScript tools, also under a node of
#                 another origin
export EMSDK_PYTHON=/usr/bin/python3 NODE_PATH=/usr/share/nodejs
