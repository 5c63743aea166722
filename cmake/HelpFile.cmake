# SPDX-License-Identifier: GPL-3.0-or-later
# The help file of the system built for, made from the one help source data/tarvex.hlp (see
# FilterHelp.cmake): Windows users read of the Task Scheduler and backslash paths, Linux users of
# cron and tarvex-setup. Both name the release.
if(WIN32)
    set(tarvex_help_system windows)
else()
    set(tarvex_help_system linux)
endif()
set(TARVEX_HELP_FILE ${PROJECT_BINARY_DIR}/help/tarvex.hlp)
add_custom_command(OUTPUT ${TARVEX_HELP_FILE}
                   COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/data/tarvex.hlp
                           -DOUTPUT=${TARVEX_HELP_FILE} -DSYSTEM=${tarvex_help_system}
                           -DRELEASE=${TARVEX_RELEASE}
                           -P ${PROJECT_SOURCE_DIR}/cmake/FilterHelp.cmake
                   # The top-level CMakeLists.txt holds the release the help names.
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/tarvex.hlp
                           ${PROJECT_SOURCE_DIR}/cmake/FilterHelp.cmake
                           ${PROJECT_SOURCE_DIR}/CMakeLists.txt
                   COMMENT "Writing the help file for ${tarvex_help_system}")
add_custom_target(tarvex_help_file ALL DEPENDS ${TARVEX_HELP_FILE})
