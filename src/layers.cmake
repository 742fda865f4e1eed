# The layers, stated once. Each row is one library: whether it is plain logic (standard library
# and system calls, no Qt) or Qt code, and the libraries it stands on. A library may include and
# link what it stands on and, through them, everything below; nothing above and nothing beside.
#
#   kestrova_library() links each library to its row (USES publicly, PRIVATE privately, for a
#   library used only inside), tests/layers checks every #include under src/ against the rows,
#   keeps Qt out of the LOGIC rows, and checks the README's Layout table against them.
#
# This file is plain CMake so that the layer check can include it in script mode.

set(KESTROVA_LAYERS "")

# kestrova_layer(NAME LOGIC|QT [USES lib...] [PRIVATE lib...])
macro(kestrova_layer name kind)
    cmake_parse_arguments(KESTROVA_LAYER "" "" "USES;PRIVATE" ${ARGN})
    list(APPEND KESTROVA_LAYERS ${name})
    set(KESTROVA_LAYER_KIND_${name} ${kind})
    set(KESTROVA_LAYER_USES_${name} ${KESTROVA_LAYER_USES})
    set(KESTROVA_LAYER_PRIVATE_${name} ${KESTROVA_LAYER_PRIVATE})
endmacro()

# The logic, bottom up.
kestrova_layer(zevlink LOGIC)
kestrova_layer(kestrova_base LOGIC)
kestrova_layer(kestrova_rates LOGIC USES kestrova_base)
kestrova_layer(kestrova_meter LOGIC USES kestrova_rates kestrova_base)
kestrova_layer(kestrova_ledger LOGIC USES kestrova_meter kestrova_base)
kestrova_layer(kestrova_budget LOGIC USES kestrova_base)
kestrova_layer(kestrova_settings LOGIC USES kestrova_ledger kestrova_budget kestrova_rates kestrova_base)
kestrova_layer(kestrova_notification LOGIC USES kestrova_base)
kestrova_layer(kestrova_publish LOGIC USES kestrova_ledger kestrova_budget kestrova_base)
kestrova_layer(kestrova_export LOGIC USES kestrova_base PRIVATE kestrova_meter)
kestrova_layer(kestrova_nettools LOGIC USES kestrova_base)
kestrova_layer(kestrova_platform LOGIC
               USES kestrova_nettools kestrova_meter kestrova_settings kestrova_publish kestrova_base
               PRIVATE zevlink)

# The windows and the Qt side of the ports.
kestrova_layer(kestrova_gui QT USES kestrova_base)
kestrova_layer(kestrova_platform_gui QT USES kestrova_notification kestrova_gui kestrova_base
               PRIVATE kestrova_meter)
kestrova_layer(kestrova_rates_gui QT USES kestrova_rates kestrova_gui)
kestrova_layer(kestrova_settings_gui QT USES kestrova_settings kestrova_gui PRIVATE kestrova_meter)
kestrova_layer(kestrova_notification_gui QT
               USES kestrova_notification kestrova_settings kestrova_gui)
kestrova_layer(kestrova_export_gui QT USES kestrova_export kestrova_gui)
kestrova_layer(kestrova_nettools_gui QT USES kestrova_nettools kestrova_gui)
kestrova_layer(kestrova_windows_gui QT USES kestrova_gui)
kestrova_layer(kestrova_history_gui QT USES kestrova_gui PRIVATE kestrova_meter)
kestrova_layer(kestrova_budget_gui QT USES kestrova_budget kestrova_notification kestrova_gui)
kestrova_layer(kestrova_shell QT
               USES kestrova_rates_gui kestrova_settings_gui kestrova_notification_gui
                    kestrova_export_gui kestrova_nettools_gui kestrova_windows_gui
                    kestrova_history_gui kestrova_budget_gui
               PRIVATE kestrova_platform kestrova_platform_gui kestrova_ledger kestrova_publish)

# kestrova_layers_below(NAME OUT): every library NAME stands on, directly or through another.
function(kestrova_layers_below name out)
    set(below "")
    set(queue ${KESTROVA_LAYER_USES_${name}} ${KESTROVA_LAYER_PRIVATE_${name}})
    while(queue)
        list(POP_FRONT queue next)
        if(NOT next IN_LIST below)
            list(APPEND below ${next})
            list(APPEND queue ${KESTROVA_LAYER_USES_${next}} ${KESTROVA_LAYER_PRIVATE_${next}})
        endif()
    endwhile()
    set(${out} ${below} PARENT_SCOPE)
endfunction()
