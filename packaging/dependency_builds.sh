# shellcheck shell=bash
# What the dependency builds for Windows and the web share: each builds some of libjpeg-turbo,
# qt6-base, GMP and MPFR from Debian's own source packages into a cached prefix. Sourced by
# packaging/<platform>/build-dependencies.sh after it has set:
#   prefix            where the libraries are installed
#   cache_root        where the scratch folders go (work-<platform>-<library>)
#   platform          the platform's name in scratch folders, and platform_name in messages
#   compiler_version  the compiler's own line about itself, part of every library's stamp
#   patches           the folder of LIBRARY-*.patch files applied to the sources, if any
# and defined build_gmp and build_mpfr, and build_jpeg and build_qt where it needs those, each
# given the unpacked source.

# The version of a source package that the installed binary package was built from: the host
# Qt's tools must match the Qt they build for, and the tests compare against the same MPFR.
# Named with this machine's architecture: the arm64 stage installs the same packages for arm64.
source_version() {
    dpkg-query -W -f='${source:Version}' "$1:$(dpkg --print-architecture)"
}

# build LIBRARY SOURCE-PACKAGE BINARY-PACKAGE: fetches the source of the installed version,
# applies the patches for LIBRARY and runs build_LIBRARY in a scratch folder, unless a stamp
# says that the same inputs were built before: the version, the compiler, the build steps and
# the patches.
build() {
    local library=$1 source_package=$2 version
    version=$(source_version "$3")
    local library_patches=()
    if [ -n "${patches:-}" ]; then
        library_patches=("$patches"/"$library"-*.patch)
    fi
    local key
    # The shared helpers of a library (qt_configure_options, …) shape it as its own steps do.
    local helpers
    mapfile -t helpers < <(compgen -A function "${library}_")
    key=$( (echo "$version $compiler_version"; declare -f "build_$library" "${helpers[@]}"
        cat /dev/null "${library_patches[@]}") | sha256sum | cut -c1-16)
    local stamp=$prefix/.built-$library-$key
    [ -f "$stamp" ] && return 0

    echo "Building $source_package $version for $platform_name" >&2
    local work=$cache_root/work-$platform-$library
    rm -rf "$work" "$prefix"/.built-"$library"-*
    mkdir -p "$work" "$prefix"
    (
        cd "$work"
        apt-get source --only-source "$source_package=$version"
        local source
        source=$(find . -mindepth 1 -maxdepth 1 -type d | sed -n 1p)
        for patch in "${library_patches[@]}"; do
            patch -d "$source" -p1 <"$patch"
        done
        "build_$library" "$source"
    ) >&2
    rm -rf "$work"
    touch "$stamp"
}

# qt_configure_options [FEATURE...]: what both platforms' Qt builds are configured with. Static,
# with this machine's moc, uic and rcc, and Qt's own copies of the libraries it bundles. Off by
# Qt's own feature switches: the modules, image formats and widgets that the program and its
# tests never use, and the FEATUREs given besides, so that less of Qt is compiled. The Windows
# Vista style uses the input dialog, the main window's tool bar, the tab bar and widget, the tree
# and the table view whatever the features: only the web build gives those.
qt_configure_options() {
    # Tablet events: Debian's tarball leaves out the Wintab headers that Windows needs for them.
    local unused=(sql network dbus xml concurrent printsupport icu zstd jpeg gif ico
        sessionmanager tabletevent pdf movie textodfwriter textmarkdownreader textmarkdownwriter
        graphicsview mdiarea calendarwidget datetimeedit filedialog colordialog
        fontdialog fontcombobox wizard progressdialog errormessage undoview undogroup undostack
        undocommand columnview lcdnumber dial splashscreen keysequenceedit toolbox treewidget
        tablewidget listwidget datawidgetmapper completer dockwidget statusbar statustip
        splitter scroller formlayout textbrowser syntaxhighlighter style-stylesheet whatsthis
        sizegrip systemtrayicon "$@")
    printf '%s\n' -DBUILD_SHARED_LIBS=OFF -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQT_BUILD_EXAMPLES=OFF \
        -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_FEATURE_optimize_size=ON \
        -DINPUT_openssl=no -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_testlib=ON
    printf -- '-DFEATURE_%s=OFF\n' "${unused[@]//-/_}"
}

# Builds what is not built yet of the libraries the platform has build steps for, and prints
# the prefix. Qt takes most of the time, and its configure runs on one core for
# minutes: the small libraries build beside it, each into its own scratch folder.
build_all() {
    shopt -s nullglob
    (
        if declare -F build_jpeg >/dev/null; then
            build jpeg libjpeg-turbo libjpeg62-turbo-dev
        fi
        build gmp gmp libgmp-dev
        build mpfr mpfr4 libmpfr-dev
    ) &
    local small_libraries=$!
    trap 'kill "$small_libraries" 2>/dev/null || true' EXIT
    if declare -F build_qt >/dev/null; then
        build qt qt6-base qt6-base-dev
    fi
    wait "$small_libraries"
    trap - EXIT
    echo "$prefix"
}
