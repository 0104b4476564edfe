# The toolkit's pieces that the scripts use too, through e2e-tool: processes started and ended,
# an Xvfb server, a window manager on a session bus of its own, an xcb client to look at the
# screen, and where the main window's labels show on it. Included by this folder's
# CMakeLists.txt and, in a build for Windows, by tool/CMakeLists.txt, which builds e2e-tool for
# this machine; both have designed_rects.
find_package(PkgConfig REQUIRED)
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb xcb-xtest)
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Test)

set(x_toolkit_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(e2e_x STATIC
    ${x_toolkit_dir}/child_process.cpp ${x_toolkit_dir}/dimension_labels_on_screen.cpp
    ${x_toolkit_dir}/private_session_bus.cpp ${x_toolkit_dir}/window_manager.cpp
    ${x_toolkit_dir}/x_connection.cpp ${x_toolkit_dir}/x_display.cpp
    ${x_toolkit_dir}/xvfb_server.cpp)
target_include_directories(e2e_x PUBLIC ${x_toolkit_dir})
target_link_libraries(e2e_x PUBLIC Qt6::Core Qt6::Gui PkgConfig::XCB designed_rects)

# The toolkit for shell scripts: see e2e_tool.cpp.
add_executable(e2e-tool ${x_toolkit_dir}/e2e_tool.cpp)
target_link_libraries(e2e-tool PRIVATE e2e_x Qt6::Test)
