# The export dialog and its controller.
kestrova_library(kestrova_export_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/exp_stats.cpp
        ${CMAKE_CURRENT_LIST_DIR}/exp_stats.h
        ${CMAKE_CURRENT_LIST_DIR}/export_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/export_controller.h
    LIBS Qt6::Widgets)
