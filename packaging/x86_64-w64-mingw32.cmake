# Cross-building for 64-bit Windows with Debian's mingw-w64 (posix threads) against the static
# Qt, libjpeg, GMP and MPFR that packaging/windows/build-dependencies.sh builds from Debian's
# source packages:
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=packaging/x86_64-w64-mingw32.cmake \
#         -DBUTTERFLY_WINDOWS_DEPENDENCIES="$(packaging/windows/build-dependencies.sh)"
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Headers and libraries are the target's (the mingw sysroot and the dependencies' prefix);
# programs that run during the build (moc, uic, rcc) are this machine's own.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BUTTERFLY_WINDOWS_DEPENDENCIES)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${BUTTERFLY_WINDOWS_DEPENDENCIES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The C++ and threading runtimes go into the program, so that it needs no DLL beside it; what
# nothing calls is left out.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--gc-sections")

# Programs built here run under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
