# The budget's alerts with their fallbacks, the prepaid balance's dialog, and its controller.
kestrova_gui_library(kestrova_budget_gui
    FILES alert_window balance budget_controller entry_ending operator_figure
    LIBS Qt6::Widgets)
