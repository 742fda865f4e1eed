# The export dialog and its controller.
kestrova_gui_library(kestrova_export_gui
    FILES exp_stats export_controller
    LIBS Qt6::Widgets)
