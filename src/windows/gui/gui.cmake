# The about window, the log viewer and their controller.
find_package(Qt6 6.4 REQUIRED COMPONENTS PrintSupport)
kestrova_library(kestrova_windows_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/about_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/about_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/about_pictures.cpp
        ${CMAKE_CURRENT_LIST_DIR}/about_pictures.h
        ${CMAKE_CURRENT_LIST_DIR}/viewer.cpp
        ${CMAKE_CURRENT_LIST_DIR}/viewer.h
        ${CMAKE_CURRENT_LIST_DIR}/show_about.cpp
        ${CMAKE_CURRENT_LIST_DIR}/show_about.h
    LIBS Qt6::Widgets Qt6::PrintSupport)
