# The budget's alerts with their fallbacks, the prepaid balance's dialog, and its controller.
kestrova_library(kestrova_budget_gui
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/alert_window.cpp
        ${CMAKE_CURRENT_LIST_DIR}/alert_window.h
        ${CMAKE_CURRENT_LIST_DIR}/balance_dialog.cpp
        ${CMAKE_CURRENT_LIST_DIR}/balance_dialog.h
        ${CMAKE_CURRENT_LIST_DIR}/budget_controller.cpp
        ${CMAKE_CURRENT_LIST_DIR}/budget_controller.h
    LIBS Qt6::Widgets)
