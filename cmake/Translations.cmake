# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogues of po/: each language of po/LINGUAS compiled with msgfmt (which refuses a
# catalogue whose entries do not match their source's format) into TARVEX_CATALOGUE_DIR, and
# all of them into the generated source that builds them into the program.
find_program(TARVEX_MSGFMT msgfmt)
if(NOT TARVEX_MSGFMT)
    message(FATAL_ERROR
        "msgfmt, which compiles the translations in po/, was not found. Install it with\n"
        "    ./scripts/deps.sh\n"
        "or, as root, with\n"
        "    apt-get install gettext\n"
        "and run cmake again.")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS TARVEX_LANGUAGES REGEX "^[^#]")
string(REGEX REPLACE "[ \t]+" ";" TARVEX_LANGUAGES "${TARVEX_LANGUAGES}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
set(TARVEX_CATALOGUE_DIR ${PROJECT_BINARY_DIR}/locale)
set(TARVEX_EMBEDDED_CATALOGUES ${PROJECT_BINARY_DIR}/generated/EmbeddedCatalogues.cpp)

# The commands that make TARVEX_EMBEDDED_CATALOGUES, called where the library that builds it in
# is made: a command's output serves only the targets of its own directory.
function(tarvex_compile_catalogues)
    set(tarvex_catalogues "")
    foreach(language IN LISTS TARVEX_LANGUAGES)
        set(po ${PROJECT_SOURCE_DIR}/po/${language}.po)
        set(mo ${TARVEX_CATALOGUE_DIR}/${language}/LC_MESSAGES/tarvex.mo)
        add_custom_command(OUTPUT ${mo}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TARVEX_CATALOGUE_DIR}/${language}/LC_MESSAGES
            COMMAND ${TARVEX_MSGFMT} --check -o ${mo} ${po}
            DEPENDS ${po}
            COMMENT "Compiling the ${language} catalogue")
        list(APPEND tarvex_catalogues ${mo})
    endforeach()
    add_custom_command(OUTPUT ${TARVEX_EMBEDDED_CATALOGUES}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${TARVEX_EMBEDDED_CATALOGUES}
                "-DLANGUAGES=${TARVEX_LANGUAGES}" "-DCATALOGUES=${tarvex_catalogues}"
                -P ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
        DEPENDS ${tarvex_catalogues} ${PROJECT_SOURCE_DIR}/cmake/EmbedCatalogues.cmake
                ${PROJECT_SOURCE_DIR}/po/LINGUAS
        COMMENT "Building the catalogues into the program")
endfunction()
