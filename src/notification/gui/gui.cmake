# The tray icon with its hints, and the floating window with its controller.
kestrova_library(kestrova_notification_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/floating_window_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/floating_window_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/hints.cpp
        ${CMAKE_CURRENT_LIST_DIR}/hints.h
        ${CMAKE_CURRENT_LIST_DIR}/tray_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tray_controller.h
    LIBS Qt6::Widgets)
