# The spending history window, its day chart and its controller.
kestrova_library(kestrova_history_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/day_chart.cpp
        ${CMAKE_CURRENT_LIST_DIR}/day_chart.h
        ${CMAKE_CURRENT_LIST_DIR}/history.cpp
        ${CMAKE_CURRENT_LIST_DIR}/history.h
        ${CMAKE_CURRENT_LIST_DIR}/history_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/history_controller.h
        ${CMAKE_CURRENT_LIST_DIR}/history_texts.cpp
        ${CMAKE_CURRENT_LIST_DIR}/history_texts.h
    LIBS Qt6::Widgets)
