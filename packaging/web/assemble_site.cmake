# Fills STAGE with FILES (the page, the core's module, the pictures, the manifest) under their own
# names and the icons (ICONS: the SVG, then the 256-pixel PNG), writes the site of that release
# into SITE by release_site.py (PYTHON) with the service worker from SERVICE_WORKER, and zips the
# folder into ZIP when it is given, all its files dated TIME (EPOCH in seconds).
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
file(COPY ${FILES} DESTINATION ${STAGE})
list(GET ICONS 0 svg_icon)
list(GET ICONS 1 png_icon)
configure_file(${svg_icon} ${STAGE}/butterfly-antenna.svg COPYONLY)
configure_file(${png_icon} ${STAGE}/butterfly-antenna-256.png COPYONLY)
execute_process(COMMAND ${PYTHON} ${RELEASE_SITE} --files ${STAGE}
        --service-worker ${SERVICE_WORKER} --version ${VERSION} --site ${SITE}
    COMMAND_ERROR_IS_FATAL ANY)

if(NOT ZIP)
    return()
endif()
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip "--mtime=${TIME}" ${files}
    WORKING_DIRECTORY ${SITE} COMMAND_ERROR_IS_FATAL ANY)
# The zip's extended time field holds each file's access and change times as well.
execute_process(COMMAND ${STRIP_NONDETERMINISM} --timestamp ${EPOCH} ${ZIP}
    COMMAND_ERROR_IS_FATAL ANY)
