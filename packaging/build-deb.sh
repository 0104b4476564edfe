#!/usr/bin/env bash
# Builds a Release for a Debian architecture into BUILD_DIR and makes the Debian package there,
# with the hardening Debian gives its own packages on that architecture (fortified calls, stack
# protector, read-only relocations bound at load). ARCH is this machine's own by default; arm64
# is cross-built with packaging/aarch64-linux-gnu.cmake and the arm64 libraries of multiarch.
# Further arguments go to the CMake configuration (a compiler launcher, say).
#   packaging/build-deb.sh BUILD_DIR [ARCH [CMAKE_ARGUMENTS...]]
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "$1")
native=$(dpkg --print-architecture)
arch=${2:-$native}
shift $(($# < 2 ? $# : 2))

case $arch in
"$native") toolchain=() ;;
arm64) toolchain=(-DCMAKE_TOOLCHAIN_FILE="$source_dir/packaging/aarch64-linux-gnu.cmake") ;;
*)
    echo "build-deb.sh: no toolchain for $arch; this machine builds $native and arm64" >&2
    exit 2
    ;;
esac

# DEB_HOST_ARCH picks the target's flags; it also tells dpkg-shlibdeps, which cpack runs, to
# look the libraries up among the target's packages.
export DEB_HOST_ARCH=$arch
# From the source tree, so that the flags map its path in debug information to ".".
cd "$source_dir"
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }
cmake -S "$source_dir" -B "$build_dir" "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX=/usr \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
    -DBUTTERFLY_BUILD_TESTS=OFF -DBUTTERFLY_BUILD_BENCHMARKS=OFF -DBUTTERFLY_BUILD_TOOLS=OFF "$@"
cmake --build "$build_dir" -j "$(nproc 2>/dev/null || echo 2)"
rm -f "$build_dir"/*.deb
(cd "$build_dir" && cpack -G DEB)
for deb in "$build_dir"/*.deb; do
    echo "Debian package: $(realpath "$deb")"
done
