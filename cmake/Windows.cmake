# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build and its zip (cpack; scripts/build-windows.sh runs both). The zip holds one
# folder whose contents the user copies into the terminal program's directory, beside the
# terminal's own files. So every name in it is TARVEX's own: the program tarvex.exe (which links
# no Qt, carries the C++ runtime inside it and gives it and TARVEX's core to the windows' module), the help file, TARVEX's README and licence, and
# the folder TARVEX_WINDOWS_FOLDER (tarvex-gui) with everything else: the windows' module, the help viewer, the Qt
# libraries and the plugins they load, the compiler's runtime libraries and Qt's licence.

# GUI programs: no console window opens when the Task Scheduler starts a hidden run.
foreach(program tarvex tarvex-help)
    set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
endforeach()
install(TARGETS tarvex RUNTIME DESTINATION .)
install(TARGETS tarvex-help RUNTIME DESTINATION ${TARVEX_WINDOWS_FOLDER})
install(TARGETS tarvex_gui LIBRARY DESTINATION ${TARVEX_WINDOWS_FOLDER})
# Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll: the libraries the module and the viewer link.
foreach(target tarvex-help tarvex_gui)
    install(FILES $<TARGET_RUNTIME_DLLS:${target}> DESTINATION ${TARVEX_WINDOWS_FOLDER})
endforeach()

# Qt loads these at run time from the module's folder (the windowed run adds it to Qt's library
# paths) and from the viewer's: the window system and the native style.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION ${TARVEX_WINDOWS_FOLDER}/platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION ${TARVEX_WINDOWS_FOLDER}/styles)

# The compiler's runtime libraries, for Qt and the viewer; the module takes the runtime that
# tarvex.exe carries.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE dll_path
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${dll_path} OR NOT EXISTS ${dll_path})
        message(FATAL_ERROR "The compiler knows no ${dll} to ship with the programs")
    endif()
    install(FILES ${dll_path} DESTINATION ${TARVEX_WINDOWS_FOLDER})
endforeach()

install(FILES ${TARVEX_HELP_FILES} DESTINATION .)
# The licence and the README with the CR LF line ends of Windows' editors, under names of
# TARVEX's own.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE texts/TARVEX-LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/data/README-Windows.txt texts/TARVEX-README.txt @ONLY
               NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/texts/TARVEX-LICENSE.txt
              ${PROJECT_BINARY_DIR}/texts/TARVEX-README.txt DESTINATION .)
# The Qt libraries' licence, beside them.
configure_file(/usr/share/common-licenses/LGPL-3 texts/LICENSE-LGPL-3.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_BINARY_DIR}/texts/LICENSE-LGPL-3.txt DESTINATION ${TARVEX_WINDOWS_FOLDER})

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
