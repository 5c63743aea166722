# SPDX-License-Identifier: GPL-3.0-or-later
# Installation (cmake --install) and the Debian package (cpack).
include(GNUInstallDirs)

set(TARVEX_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS tarvex tarvex-help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${TARVEX_DATA}/tarvex-setup DESTINATION ${CMAKE_INSTALL_BINDIR})
# tarvex-setup links terminal directories to the help file here: ../share/tarvex from bin.
install(FILES ${TARVEX_DATA}/tarvex.hlp DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvex)
install(FILES ${TARVEX_DATA}/tarvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TARVEX_DATA}/tarvex.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${TARVEX_DATA}/tarvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/docs/USER_GUIDE.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The daily run as a user service and timer. systemd reads user units from lib/systemd/user
# below /usr and /usr/local alike, never from a multiarch library folder.
install(FILES ${TARVEX_DATA}/tarvex@.service ${TARVEX_DATA}/tarvex@.timer
        DESTINATION lib/systemd/user)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "TARVEX developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps a packet-radio terminal's 7PLUS folders in order")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TARVEX keeps the folders of a packet-radio terminal program in order. It lists
and counts the 7PLUS parts, rebuilt archives and information files, deletes
files older than a configured number of days, moves rebuilt archives into an
archive folder, turns information files into mail messages, and leaves report
messages in the terminal's mail receive folder.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "TARVEX developers")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps turns the libraries the programs link into the package's Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugins at run time, so no linked library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# tarvex_3.30_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
