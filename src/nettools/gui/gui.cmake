# The controllers of this folder's windows.
kestrova_gui_library(kestrova_nettools_gui
    FILES dial_up_controller ping_controller shell_command_controller
    LIBS Qt6::Widgets)
