# The options dialog, the floating window, and the controllers of this folder's windows.
kestrova_gui_library(kestrova_settings_gui
    FILES color_swatch options options_pages options_publish_page options_parts options_controller
    LIBS Qt6::Widgets)
