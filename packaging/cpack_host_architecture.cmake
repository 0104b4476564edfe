# Read by cpack when it runs: dpkg-shlibdeps then takes the dependencies of a cross-built
# program from the target architecture's packages, not from this machine's.
if(CPACK_DEBIAN_PACKAGE_ARCHITECTURE)
    set(ENV{DEB_HOST_ARCH} ${CPACK_DEBIAN_PACKAGE_ARCHITECTURE})
endif()
