# Qt's own words in the user's language (see qt_translations.h), compiled into the program as Qt
# resources under :/qt_translations: the Bokmål catalogue the project carries, and on Windows,
# where the program is one file, Qt's catalogues of every other language too, each reduced to
# the messages of the Bokmål one, less the role names of the AT-SPI bridge, which only Linux
# has, so that the program grows little. Linux reads Qt's own from Debian's
# qt6-translations-l10n at run time. lrelease and lconvert are the build machine's own (Debian's
# qt6-l10n-tools), also in a cross build.
find_program(BUTTERFLY_LRELEASE NAMES lrelease HINTS /usr/lib/qt6/bin REQUIRED)
set(bokmal_source ${CMAKE_CURRENT_SOURCE_DIR}/translations/qtbase_nb.ts)
set(catalog_folder ${CMAKE_CURRENT_BINARY_DIR}/qt_translations)
file(MAKE_DIRECTORY ${catalog_folder})
add_custom_command(OUTPUT ${catalog_folder}/qtbase_nb.qm
    COMMAND ${BUTTERFLY_LRELEASE} -silent ${bokmal_source} -qm ${catalog_folder}/qtbase_nb.qm
    DEPENDS ${bokmal_source}
    COMMENT "Compiling Qt's words in Bokmål"
    VERBATIM)
set(catalogs ${catalog_folder}/qtbase_nb.qm)

if(WIN32)
    find_program(BUTTERFLY_LCONVERT NAMES lconvert HINTS /usr/lib/qt6/bin REQUIRED)
    set(BUTTERFLY_QT_CATALOGS /usr/share/qt6/translations CACHE PATH
        "Qt's catalogues (qtbase_*.qm) that the Windows program carries, reduced")
    file(GLOB qt_catalogs ${BUTTERFLY_QT_CATALOGS}/qtbase_*.qm)
    # English is Qt's source language.
    list(FILTER qt_catalogs EXCLUDE REGEX "/qtbase_en\\.qm$")
    if(NOT qt_catalogs)
        message(FATAL_ERROR "No Qt catalogues in ${BUTTERFLY_QT_CATALOGS}: "
            "install Debian's qt6-translations-l10n")
    endif()
    set(reduce ${CMAKE_CURRENT_SOURCE_DIR}/translations/reduce_catalog_windows.cmake)
    foreach(catalog IN LISTS qt_catalogs)
        get_filename_component(name ${catalog} NAME)
        add_custom_command(OUTPUT ${catalog_folder}/${name}
            COMMAND ${CMAKE_COMMAND} -DCATALOG=${catalog} -DWANTED=${bokmal_source}
                    -DLCONVERT=${BUTTERFLY_LCONVERT} -DLRELEASE=${BUTTERFLY_LRELEASE}
                    -DOUTPUT=${catalog_folder}/${name} -DLEAVE_OUT=QSpiAccessibleBridge
                    -P ${reduce}
            DEPENDS ${catalog} ${bokmal_source} ${reduce}
            COMMENT "Reducing Qt's ${name} to the program's words"
            VERBATIM)
        list(APPEND catalogs ${catalog_folder}/${name})
    endforeach()
endif()

# Compressed although that saves less than rcc's default 70 %: about 60 % of the catalogues.
qt_add_resources(ui qt_translations PREFIX /qt_translations BASE ${catalog_folder}
    FILES ${catalogs} OPTIONS --threshold 30)
