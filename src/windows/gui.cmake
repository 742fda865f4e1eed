# The log viewer, and the controllers of this folder's windows.
find_package(Qt6 6.4 REQUIRED COMPONENTS PrintSupport)
kestrova_library(kestrova_windows_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/about_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/about_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/log_viewer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/log_viewer.h
    LIBS kestrova_gui kestrova_base Qt6::Widgets Qt6::PrintSupport)
