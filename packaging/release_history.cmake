# The version is written once, in the project() call. The two release histories that name it
# by hand, the Debian changelog and the AppStream <releases>, must have it as their newest
# entry, on the same day: a build whose histories lag behind or run ahead stops here, before
# any package can carry two versions.
function(butterfly_check_release_history changelog metainfo)
    file(STRINGS ${changelog} lines)
    list(GET lines 0 head)
    if(NOT head MATCHES "^butterfly-antenna \\(([^)]+)\\)")
        message(FATAL_ERROR "${changelog}: the first line names no version: ${head}")
    endif()
    set(changelog_version ${CMAKE_MATCH_1})
    # The newest entry's sign-off: " -- Name <address>  Tue, 15 Dec 2026 12:00:00 +0000".
    set(changelog_date)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    foreach(line IN LISTS lines)
        if(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
            list(FIND months ${CMAKE_MATCH_2} month)
            math(EXPR month "${month} + 1")
            string(LENGTH "${CMAKE_MATCH_1}" day_digits)
            set(day ${CMAKE_MATCH_1})
            if(day_digits EQUAL 1)
                set(day 0${day})
            endif()
            if(month LESS 10)
                set(month 0${month})
            endif()
            set(changelog_date ${CMAKE_MATCH_3}-${month}-${day})
            break()
        endif()
    endforeach()

    file(READ ${metainfo} metainfo_text)
    if(NOT metainfo_text MATCHES "<release version=\"([^\"]+)\" date=\"([^\"]+)\"")
        message(FATAL_ERROR "${metainfo}: no <release version=… date=…>")
    endif()
    set(metainfo_version ${CMAKE_MATCH_1})
    set(metainfo_date ${CMAKE_MATCH_2})

    if(NOT changelog_version STREQUAL PROJECT_VERSION OR
       NOT metainfo_version STREQUAL PROJECT_VERSION OR
       NOT changelog_date STREQUAL metainfo_date)
        message(FATAL_ERROR "The project is version ${PROJECT_VERSION}, but the newest entry "
            "of ${changelog} is ${changelog_version} of ${changelog_date} and the newest "
            "release in ${metainfo} is ${metainfo_version} of ${metainfo_date}. Add an entry "
            "for ${PROJECT_VERSION} to both, with the same date.")
    endif()
endfunction()
