# The Linux side of the windows' ports, on Qt: the notification area's host and the icon in it,
# the desktop's notifications, and the window thread's lock on its event loop.
find_package(Qt6 REQUIRED COMPONENTS DBus Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xfixes xcb-render libsystemd
                  glib-2.0)
kestrova_library(kestrova_platform_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/bus_link.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bus_link.h
        ${CMAKE_CURRENT_LIST_DIR}/dbus_notifications.cpp
        ${CMAKE_CURRENT_LIST_DIR}/dbus_notifications.h
        ${CMAKE_CURRENT_LIST_DIR}/network_manager_watch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/network_manager_watch.h
        ${CMAKE_CURRENT_LIST_DIR}/tray_host_watch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tray_host_watch.h
        ${CMAKE_CURRENT_LIST_DIR}/window_thread_lock.cpp
        ${CMAKE_CURRENT_LIST_DIR}/window_thread_lock.h
        ${CMAKE_CURRENT_LIST_DIR}/tray_balloon.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tray_balloon.h
        ${CMAKE_CURRENT_LIST_DIR}/sni_tray_icon.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sni_tray_icon.h
        ${CMAKE_CURRENT_LIST_DIR}/sway_window_placer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/sway_window_placer.h
        ${CMAKE_CURRENT_LIST_DIR}/x11_icon_animation.cpp
        ${CMAKE_CURRENT_LIST_DIR}/x11_icon_animation.h
        ${CMAKE_CURRENT_LIST_DIR}/x11_tray_icon.cpp
        ${CMAKE_CURRENT_LIST_DIR}/x11_tray_icon.h
    LIBS Qt6::Widgets Qt6::DBus PkgConfig::KESTROVA_XCB)
