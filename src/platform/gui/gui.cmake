# The Linux side of the windows' ports, on Qt: the notification area's host and the icon in it,
# the desktop's notifications, and the watch on the window thread.s event loop.
find_package(Qt6 REQUIRED COMPONENTS DBus Widgets)
find_package(PkgConfig REQUIRED)
pkg_check_modules(KESTROVA_XCB REQUIRED IMPORTED_TARGET GLOBAL xcb xcb-xfixes xcb-render libsystemd
                  glib-2.0)
kestrova_gui_library(kestrova_platform_gui
    FILES bus_link dbus_notifications network_manager_watch tray_host_watch window_loop_watch
          tray_balloon sni_tray_icon sway_window_placer x11_icon_animation x11_tray_icon
    LIBS Qt6::Widgets Qt6::DBus PkgConfig::KESTROVA_XCB)
