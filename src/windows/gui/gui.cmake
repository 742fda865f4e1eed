# The about window, the log viewer and their controller.
find_package(Qt6 6.4 REQUIRED COMPONENTS PrintSupport)
kestrova_gui_library(kestrova_windows_gui
    FILES about_controller about_pictures viewer show_about
    LIBS Qt6::Widgets Qt6::PrintSupport)
