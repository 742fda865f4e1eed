# The main window, its controller, the single-instance rule, and the program itself.
file(GLOB shell_gui_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/*.h)
list(FILTER shell_gui_sources EXCLUDE REGEX "/main\\.cpp$")
kestrova_library(kestrova_shell
    SOURCES ${shell_gui_sources}
    LIBS Qt6::Widgets)

add_executable(kestrova ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_compile_options(kestrova PRIVATE ${KESTROVA_WARNINGS})
# main.cpp hands the buses to the platform's watches.
target_link_libraries(kestrova PRIVATE kestrova_shell Qt6::DBus)
# The program's folder holds its settings and statistics: keep it and Zevlink together
# (packaging/ sets where the program looks for Zevlink).
set_target_properties(kestrova PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# The help pages, which F1 and "Справка" → "Помощь" open, lie beside the program: help.html in
# Russian, help.<language>.html in another language.
add_custom_command(TARGET kestrova POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different
                           ${CMAKE_CURRENT_LIST_DIR}/help/help.html
                           ${CMAKE_CURRENT_LIST_DIR}/help/help.en.html
                           $<TARGET_FILE_DIR:kestrova>)
