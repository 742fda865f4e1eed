# The Linux side of the windows' ports, on Qt: the notification area's host.
find_package(Qt6 REQUIRED COMPONENTS DBus)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xfixes)
kestrova_library(kestrova_platform_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/tray_host_watch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tray_host_watch.h
    LIBS Qt6::Gui Qt6::DBus PkgConfig::KESTROVA_XCB)
