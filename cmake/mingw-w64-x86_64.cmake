# SPDX-License-Identifier: GPL-3.0-or-later
# Cross build for 64-bit Windows with Debian's MinGW-w64, POSIX-thread flavour (std::thread and
# std::mutex need it). Used for Qt itself, for GoogleTest and for TARVEX.
#
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTARVEX_WINDOWS_PREFIXES="QT;GTEST"
#
# TARVEX_WINDOWS_PREFIXES lists the install prefixes of the cross-built libraries; packages are
# looked up only there and in the MinGW sysroot, never among the host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(TARVEX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TARVEX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TARVEX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${TARVEX_MINGW}-windres)
set(CMAKE_AR ${TARVEX_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${TARVEX_MINGW}-gcc-ranlib-posix)

# try_compile projects read this file again; they need the prefixes too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TARVEX_WINDOWS_PREFIXES)
set(CMAKE_FIND_ROOT_PATH /usr/${TARVEX_MINGW} ${TARVEX_WINDOWS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, rcc and uic come from the host's Qt of the same version (qt6-base-dev, qt6-base-dev-tools),
# whose CMake packages Debian keeps under the multiarch library folder.
if(NOT DEFINED QT_HOST_PATH)
    set(QT_HOST_PATH /usr)
endif()
if(NOT DEFINED QT_HOST_PATH_CMAKE_DIR)
    execute_process(COMMAND dpkg-architecture -qDEB_HOST_MULTIARCH OUTPUT_VARIABLE TARVEX_HOST_MULTIARCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT TARVEX_HOST_MULTIARCH)
        set(TARVEX_HOST_MULTIARCH x86_64-linux-gnu)
    endif()
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${TARVEX_HOST_MULTIARCH}/cmake)
endif()
