# Cross-building for 64-bit ARM (Debian arm64, Raspberry Pi OS) with Debian's cross compiler and
# the arm64 libraries that multiarch installs beside the build machine's own:
#   cmake -S . -B build/arm64 -DCMAKE_TOOLCHAIN_FILE=packaging/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries and headers are the target's; programs that run during the build (moc, uic) are the
# build machine's own.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(QT_HOST_PATH /usr)

# Programs built here run under user-mode emulation, with the arm64 loader and libraries that
# multiarch put in the usual places.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
