# SPDX-License-Identifier: GPL-3.0-or-later
# The help files of the system built for, made from the help sources data/tarvex.hlp (English)
# and data/tarvex.LANGUAGE.hlp beside it (see FilterHelp.cmake): Windows users read of the Task
# Scheduler and backslash paths, Linux users of cron and tarvex-setup. Both name the release.
# TARVEX_HELP_FILE is the English one, which TARVEX starts the viewer with; TARVEX_HELP_FILES
# holds it and the translations, which the viewer chooses among by the user's language.
if(WIN32)
    set(tarvex_help_system windows)
else()
    set(tarvex_help_system linux)
endif()
set(TARVEX_HELP_FILE ${PROJECT_BINARY_DIR}/help/tarvex.hlp)
file(GLOB tarvex_help_translations RELATIVE ${PROJECT_SOURCE_DIR}/data
     ${PROJECT_SOURCE_DIR}/data/tarvex.*.hlp)
set(TARVEX_HELP_FILES)
foreach(name tarvex.hlp ${tarvex_help_translations})
    set(output ${PROJECT_BINARY_DIR}/help/${name})
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data/${name}
                               -DOUTPUT=${output} -DSYSTEM=${tarvex_help_system}
                               -DRELEASE=${TARVEX_RELEASE}
                               -P ${PROJECT_SOURCE_DIR}/cmake/FilterHelp.cmake
                       # The top-level CMakeLists.txt holds the release the help names.
                       DEPENDS ${PROJECT_SOURCE_DIR}/data/${name}
                               ${PROJECT_SOURCE_DIR}/cmake/FilterHelp.cmake
                               ${PROJECT_SOURCE_DIR}/CMakeLists.txt
                       COMMENT "Writing the help file ${name} for ${tarvex_help_system}")
    list(APPEND TARVEX_HELP_FILES ${output})
endforeach()
add_custom_target(tarvex_help_file ALL DEPENDS ${TARVEX_HELP_FILES})
