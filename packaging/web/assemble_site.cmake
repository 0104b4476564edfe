# Fills SITE with FILES (the page, the core's module, the pictures, the manifest) under their own
# names and the icons (ICONS: the SVG, then the 256-pixel PNG), writes the service worker with
# the list of those files and a store named after their contents, and zips the folder into ZIP
# when it is given, all its files dated TIME (EPOCH in seconds).
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE})
# Read-only for all but the owner, whatever the umask and the linker made of them.
file(COPY ${FILES} DESTINATION ${SITE}
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(GET ICONS 0 svg_icon)
list(GET ICONS 1 png_icon)
configure_file(${svg_icon} ${SITE}/butterfly-antenna.svg COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
configure_file(${png_icon} ${SITE}/butterfly-antenna-256.png COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# A new program or page makes a new store, so that a visitor gets it on the next visit.
file(GLOB files RELATIVE ${SITE} ${SITE}/*)
list(SORT files)
set(contents "")
set(quoted "\"./\"")
foreach(name IN LISTS files)
    file(SHA256 ${SITE}/${name} hash)
    string(APPEND contents "${hash} ${name}\n")
    string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 contents_hash "${contents}")
string(SUBSTRING ${contents_hash} 0 16 contents_hash)
set(BUTTERFLY_WEB_VERSION ${VERSION}-${contents_hash})
set(BUTTERFLY_WEB_FILES ${quoted})
configure_file(${SERVICE_WORKER} ${SITE}/service-worker.js @ONLY)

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
