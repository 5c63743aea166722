# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build and its zip (cpack; scripts/build-windows.sh runs both). The zip holds one
# folder that the user copies into the terminal program's directory: the programs, the help file,
# the Qt libraries and the plugins the programs load, the compiler's runtime libraries, the
# licence and a short README.

# GUI programs: no console window opens when the Task Scheduler starts a hidden run.
foreach(program tarvex tarvex-help)
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
    install(TARGETS ${program} RUNTIME DESTINATION .)
    # Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll: the libraries the program links.
    install(FILES $<TARGET_RUNTIME_DLLS:${program}> DESTINATION .)
endforeach()

# Qt loads these at run time from the program's folder: the window system and the native style.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)

# The compiler's runtime libraries.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${dll_path} OR NOT EXISTS ${dll_path})
        message(FATAL_ERROR "The compiler knows no ${dll} to ship with the programs")
    endif()
    install(FILES ${dll_path} DESTINATION .)
endforeach()

install(FILES ${TARVEX_HELP_FILE} DESTINATION .)
# The licence and the README with the CR LF line ends of Windows' editors.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE texts/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
# The Qt libraries' licence.
configure_file(/usr/share/common-licenses/LGPL-3 texts/LICENSE-LGPL-3.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/data/README-Windows.txt texts/README-Windows.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/texts/LICENSE.txt ${PROJECT_BINARY_DIR}/texts/LICENSE-LGPL-3.txt
              ${PROJECT_BINARY_DIR}/texts/README-Windows.txt DESTINATION .)

# tarvex-3.30.beta-windows-x64.zip with the folder tarvex-3.30.beta-windows-x64 inside.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${TARVEX_RELEASE})
set(CPACK_PACKAGE_FILE_NAME tarvex-${TARVEX_RELEASE}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
# The libraries come with their debugging information (libstdc++ alone is 23 MB); the zip needs
# none of it. The programs themselves are stripped by CPACK_STRIP_FILES.
install(CODE "
    file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
    foreach(dll IN LISTS dlls)
        execute_process(COMMAND ${CMAKE_STRIP} --strip-unneeded \${dll} COMMAND_ERROR_IS_FATAL ANY)
    endforeach()")
include(CPack)
