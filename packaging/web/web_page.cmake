# How a Qt program built for WebAssembly becomes a web page; for the program's own page
# (packaging/web) and the yardstick of its benchmark (bench/web).

# The link options every program in a page needs: what Qt's platform code calls in the page's
# runtime, and a runtime that never evaluates text as code, which the page's security policy
# forbids.
function(butterfly_web_program target)
    target_link_options(${target} PRIVATE
        "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF16ToString,stringToUTF16"
        "SHELL:-s DYNAMIC_EXECUTION=0")
endfunction()

# butterfly_add_web_site(TARGET PROGRAM SITE [ZIP]): a target that fills the folder SITE with the
# page (index.html.in and what it loads, titled as the main window), PROGRAM's .js and .wasm,
# the manifest, service worker and icons, and zips it into ZIP when given.
function(butterfly_add_web_site target program site)
    set(zip ${ARGV3})
    set(web_dir ${PROJECT_SOURCE_DIR}/packaging/web)
    set(page_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_page)
    # The page's title is the main window's, read from its form.
    file(STRINGS ${PROJECT_SOURCE_DIR}/ui/u_frmMain.ui title_line REGEX "name=\"windowTitle\"")
    string(REGEX REPLACE ".*<string[^>]*>([^<]*)</string>.*" "\\1" BUTTERFLY_TITLE
        "${title_line}")
    get_target_property(output_name ${program} OUTPUT_NAME)
    if(NOT output_name)
        set(output_name ${program})
    endif()
    set(BUTTERFLY_WEB_PROGRAM ${output_name}.js)
    configure_file(${web_dir}/index.html.in ${page_dir}/index.html @ONLY)
    configure_file(${web_dir}/manifest.webmanifest.in ${page_dir}/manifest.webmanifest @ONLY)
    set(page_files ${page_dir}/index.html ${web_dir}/page.css ${web_dir}/page.js
        ${web_dir}/start.js ${page_dir}/manifest.webmanifest)
    set(icons_dir ${PROJECT_SOURCE_DIR}/packaging/icons)
    set(icons ${icons_dir}/no.la8.ButterflyAntenna.svg
        ${icons_dir}/256x256/no.la8.ButterflyAntenna.png)

    # The zip's files carry one time, SOURCE_DATE_EPOCH when it is set, as the Windows zip's.
    find_program(STRIP_NONDETERMINISM strip-nondeterminism REQUIRED)
    string(TIMESTAMP package_epoch "%s" UTC)
    string(TIMESTAMP package_time "%Y-%m-%d %H:%M:%S UTC" UTC)
    set(stamp ${page_dir}/assembled.stamp)
    add_custom_command(OUTPUT ${stamp} ${zip}
        COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DZIP=${zip} -DEPOCH=${package_epoch}
                "-DTIME=${package_time}" -DSTRIP_NONDETERMINISM=${STRIP_NONDETERMINISM}
                -DVERSION=${PROJECT_VERSION} "-DPAGE_FILES=${page_files}"
                -DPROGRAM=$<TARGET_FILE:${program}> "-DICONS=${icons}"
                -DSERVICE_WORKER=${web_dir}/service-worker.js.in
                -P ${web_dir}/assemble_site.cmake
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${program} ${page_files} ${web_dir}/service-worker.js.in
                ${web_dir}/assemble_site.cmake ${icons}
        COMMENT "Assembling the web page of ${program}"
        VERBATIM)
    add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
