# The options dialog, the floating window, and the controllers of this folder's windows.
kestrova_library(kestrova_settings_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/color_swatch.cpp
        ${CMAKE_CURRENT_LIST_DIR}/color_swatch.h
        ${CMAKE_CURRENT_LIST_DIR}/options.cpp
        ${CMAKE_CURRENT_LIST_DIR}/options_pages.cpp
        ${CMAKE_CURRENT_LIST_DIR}/options_parts.h
        ${CMAKE_CURRENT_LIST_DIR}/options.h
        ${CMAKE_CURRENT_LIST_DIR}/options_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/options_controller.h
    LIBS Qt6::Widgets)
