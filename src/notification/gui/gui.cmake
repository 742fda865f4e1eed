# The tray icon with its hints, and the floating window with its controller.
kestrova_gui_library(kestrova_notification_gui
    FILES floating_window_controller hints tray_controller
    LIBS Qt6::Widgets)
