# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the help file of one system from the one help source: the lines between "#if SYSTEM"
# and "#endif" stay for that system only, the marker lines go, every other line stays as it is
# but for @TARVEX_RELEASE@, which becomes the release.
#   cmake -DSOURCE=data/tarvex.hlp -DOUTPUT=tarvex.hlp -DSYSTEM=linux|windows -DRELEASE=3.30.beta
#         -P FilterHelp.cmake
foreach(required SOURCE OUTPUT SYSTEM RELEASE)
    if(NOT DEFINED ${required})
        message(FATAL_ERROR "FilterHelp.cmake needs -D${required}=...")
    endif()
endforeach()
if(NOT SYSTEM MATCHES "^(linux|windows)$")
    message(FATAL_ERROR "FilterHelp.cmake: no help for the system '${SYSTEM}'")
endif()

# Read as bytes, line by line: CMake lists would take the help's semicolons and brackets apart.
file(READ ${SOURCE} text)
string(REPLACE ";" "\\;" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(kept "")
set(block "")
foreach(line IN LISTS lines)
    if(line MATCHES "^#if (linux|windows)$")
        if(NOT block STREQUAL "")
            message(FATAL_ERROR "FilterHelp.cmake: ${SOURCE}: '#if' inside '#if ${block}'")
        endif()
        set(block ${CMAKE_MATCH_1})
    elseif(line STREQUAL "#endif")
        if(block STREQUAL "")
            message(FATAL_ERROR "FilterHelp.cmake: ${SOURCE}: '#endif' without '#if'")
        endif()
        set(block "")
    elseif(block STREQUAL "" OR block STREQUAL SYSTEM)
        string(APPEND kept "${line}\n")
    endif()
endforeach()
if(NOT block STREQUAL "")
    message(FATAL_ERROR "FilterHelp.cmake: ${SOURCE}: '#if ${block}' without '#endif'")
endif()
# The source ends with a line end, which the split leaves as one empty line too many.
string(REGEX REPLACE "\n\n$" "\n" kept "${kept}")
string(REPLACE "@TARVEX_RELEASE@" "${RELEASE}" kept "${kept}")
file(WRITE ${OUTPUT} "${kept}")
