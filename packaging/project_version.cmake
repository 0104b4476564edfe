# Prints the project's version, as the project() call in the top CMakeLists.txt gives it, for
# scripts that need it before any build: cmake -P packaging/project_version.cmake
file(READ ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt top)
if(NOT top MATCHES "project\\([^)]*VERSION ([0-9.]+)")
    message(FATAL_ERROR "no VERSION in the project() call")
endif()
message(${CMAKE_MATCH_1})
