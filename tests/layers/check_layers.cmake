# Checks every #include "folder/file.h" under src/ against the layers of src/layers.cmake: a
# file may include only files of its own library and of the libraries that library stands on.
#
#   cmake -DSRC_DIR=... -DTARGETS="a|b" -DDIR_a=... -DSOURCES_a="x.cpp|y.h" ... -P check_layers.cmake
#
# A file belongs to the library that compiles it (SOURCES_<target>); a file no library lists
# (a header) belongs to its folder's window library when it lies in the folder's gui/, else to
# its folder's logic library, or to the folder's window library where the folder has no logic
# library.

cmake_minimum_required(VERSION 3.25)
include(${SRC_DIR}/layers.cmake)

function(folder_library folder out)
    foreach(candidate kestrova_${folder} kestrova_${folder}_gui ${folder})
        if(candidate IN_LIST KESTROVA_LAYERS)
            set(${out} ${candidate} PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} "" PARENT_SCOPE)
endfunction()

# The library of each listed file.
string(REPLACE "|" ";" targets "${TARGETS}")
foreach(target IN LISTS targets)
    if(NOT target IN_LIST KESTROVA_LAYERS)
        message(FATAL_ERROR "${target} has no row in src/layers.cmake")
    endif()
    string(REPLACE "|" ";" sources "${SOURCES_${target}}")
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${DIR_${target}}" NORMALIZE)
        cmake_path(RELATIVE_PATH source BASE_DIRECTORY "${SRC_DIR}")
        string(MAKE_C_IDENTIFIER "${source}" key)
        set(OWNER_${key} ${target})
    endforeach()
endforeach()

function(owner_of file out)
    string(MAKE_C_IDENTIFIER "${file}" key)
    if(DEFINED OWNER_${key})
        set(${out} ${OWNER_${key}} PARENT_SCOPE)
    else()
        string(REGEX REPLACE "/.*" "" folder "${file}")
        if(file MATCHES "^[^/]+/gui/" AND "kestrova_${folder}_gui" IN_LIST KESTROVA_LAYERS)
            set(library kestrova_${folder}_gui)
        else()
            folder_library(${folder} library)
        endif()
        set(${out} "${library}" PARENT_SCOPE)
    endif()
endfunction()

set(faults "")
file(GLOB_RECURSE files RELATIVE "${SRC_DIR}" "${SRC_DIR}/*.h" "${SRC_DIR}/*.cpp")
foreach(file IN LISTS files)
    owner_of("${file}" owner)
    if(owner STREQUAL "")
        list(APPEND faults "${file}: its folder has no place in the layers")
        continue()
    endif()
    if(NOT DEFINED BELOW_${owner})
        kestrova_layers_below(${owner} below)
        set(BELOW_${owner} ${below})
    endif()
    file(STRINGS "${SRC_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" included "${line}")
        if(NOT included MATCHES "/")
            continue()  # a file beside it, named without its folder
        endif()
        owner_of("${included}" used)
        if(used STREQUAL owner)
            continue()
        endif()
        if(NOT used IN_LIST BELOW_${owner})
            list(APPEND faults "${file} (${owner}) includes ${included} (${used})")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the layers:\n  ${text}")
endif()
list(LENGTH files count)
message(STATUS "${count} files keep to the layers")
