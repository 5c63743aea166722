# SPDX-License-Identifier: GPL-3.0-or-later
# The icon, version and manifest resources of the Windows programs. The icon is drawn at build time by
# data/make-icon.py from the same picture as the Linux icons, so the two never drift apart.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(TARVEX_ICO ${PROJECT_BINARY_DIR}/resources/tarvex.ico)
add_custom_command(OUTPUT ${TARVEX_ICO}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/resources
                   COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/data/make-icon.py ${TARVEX_ICO}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/make-icon.py
                   COMMENT "Drawing the Windows icon")
add_custom_target(tarvex_windows_icon DEPENDS ${TARVEX_ICO})

# Gives `target` (the program `name`.exe) the icon, a version resource saying `description` and
# the application manifest.
function(tarvex_windows_resources target name description)
    set(TARVEX_RC_NAME ${name})
    set(TARVEX_RC_DESCRIPTION ${description})
    set(TARVEX_RC_ICON ${TARVEX_ICO})
    set(TARVEX_RC_MANIFEST ${PROJECT_BINARY_DIR}/resources/${name}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.manifest.in ${TARVEX_RC_MANIFEST} @ONLY)
    set(rc ${PROJECT_BINARY_DIR}/resources/${name}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${TARVEX_ICO};${TARVEX_RC_MANIFEST}")
    target_sources(${target} PRIVATE ${rc})
    add_dependencies(${target} tarvex_windows_icon)
endfunction()
