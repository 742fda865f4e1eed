# The options dialog, the floating window, and the controllers of this folder's windows.
kestrova_library(kestrova_settings_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/color_swatch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/color_swatch.h
        ${CMAKE_CURRENT_LIST_DIR}/options_form.cpp
        ${CMAKE_CURRENT_LIST_DIR}/options_form.h
        ${CMAKE_CURRENT_LIST_DIR}/options_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/options_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/floating_window_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/floating_window_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/hints_window.cpp
        ${CMAKE_CURRENT_LIST_DIR}/hints_window.h
        ${CMAKE_CURRENT_LIST_DIR}/tray_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/tray_controller.h
    LIBS Qt6::Widgets)
