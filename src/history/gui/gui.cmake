# The spending history window, its day chart and its controller.
kestrova_gui_library(kestrova_history_gui
    FILES day_chart history history_controller history_texts
    LIBS Qt6::Widgets)
