# The rate dialog, the rate commands and the rate table files of the main window.
kestrova_gui_library(kestrova_rates_gui
    FILES driver price_edit rate_commands rate_table_files rate_list_view rate_controller)
