# SPDX-License-Identifier: GPL-3.0-or-later
# Installation (cmake --install) and the Debian package (cpack).
include(GNUInstallDirs)

set(TARVEX_DATA ${PROJECT_SOURCE_DIR}/data)

install(TARGETS tarvex tarvex-help RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tarvex_gui LIBRARY DESTINATION ${TARVEX_MODULE_DIR})
install(PROGRAMS ${TARVEX_DATA}/tarvex-setup DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs carry their catalogues built in; tarvex-setup reads them with gettext from
# ../share/locale beside it.
foreach(language IN LISTS TARVEX_LANGUAGES)
    install(FILES ${TARVEX_CATALOGUE_DIR}/${language}/LC_MESSAGES/tarvex.mo
            DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
endforeach()
# tarvex-setup links terminal directories to the help files here: ../share/tarvex from bin.
install(FILES ${TARVEX_HELP_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvex)
# The program's own entry, which the desktop finds for its windows, and the help viewer's, the
# one the menu shows: tarvex itself is started from a terminal directory's entry (tarvex-setup).
# Each has the catalogues' translations of its name, comment and keywords merged in (Name[de]).
file(GLOB tarvex_catalogue_files ${PROJECT_SOURCE_DIR}/po/*.po)
set(tarvex_translated_data)
foreach(entry tarvex.desktop tarvex-help.desktop)
    set(output ${PROJECT_BINARY_DIR}/share/applications/${entry})
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/applications
        COMMAND ${TARVEX_MSGFMT} --desktop --template=${TARVEX_DATA}/${entry}
                -d ${PROJECT_SOURCE_DIR}/po -o ${output}
        DEPENDS ${TARVEX_DATA}/${entry} ${tarvex_catalogue_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
        COMMENT "Merging the translations into ${entry}")
    list(APPEND tarvex_translated_data ${output})
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
endforeach()

# Who answers for the package, and where TARVEX lives on the web: the package's Maintainer,
# the changelog's signature, the copyright file's contact and the AppStream metadata.
set(TARVEX_MAINTAINER "TARVEX developers <tarvex@example.org>" CACHE STRING
    "Name <e-mail address> of the package's maintainer")
set(TARVEX_HOMEPAGE "https://tarvex.example.org" CACHE STRING
    "Web home of TARVEX, where the AppStream metadata finds the screenshot")
set(TARVEX_APPSTREAM_ID "org.example.tarvex" CACHE STRING
    "AppStream component id: the home's domain name, reversed")
# The metainfo, with the catalogues' translations of its texts merged in (xml:lang="de").
set(metainfo_english ${PROJECT_BINARY_DIR}/share/english/${TARVEX_APPSTREAM_ID}.metainfo.xml)
configure_file(${TARVEX_DATA}/tarvex.metainfo.xml.in ${metainfo_english} @ONLY)
set(metainfo ${PROJECT_BINARY_DIR}/share/metainfo/${TARVEX_APPSTREAM_ID}.metainfo.xml)
add_custom_command(OUTPUT ${metainfo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/share/metainfo
    COMMAND ${TARVEX_MSGFMT} --xml --template=${metainfo_english} -d ${PROJECT_SOURCE_DIR}/po
            -o ${metainfo}
    DEPENDS ${metainfo_english} ${tarvex_catalogue_files} ${PROJECT_SOURCE_DIR}/po/LINGUAS
    COMMENT "Merging the translations into the metainfo")
list(APPEND tarvex_translated_data ${metainfo})
add_custom_target(tarvex_translated_data ALL DEPENDS ${tarvex_translated_data})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The 32 x 32 original and the sizes data/make-icon.py scales from it, and its picture as squares
# for any other size.
install(FILES ${TARVEX_DATA}/tarvex.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
foreach(size 16 48 64 128 256)
    install(FILES ${TARVEX_DATA}/icons/tarvex-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tarvex.png)
endforeach()
install(FILES ${TARVEX_DATA}/icons/tarvex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# Manual pages and the changelog are installed compressed, without a time stamp in the
# compressed file, as Debian wants them.
find_program(TARVEX_GZIP gzip REQUIRED)
set(compressed)
function(tarvex_gzip source target)
    set(copy ${PROJECT_BINARY_DIR}/share/${target})
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND ${TARVEX_GZIP} -9nf ${copy}
        DEPENDS ${source} VERBATIM)
    set(compressed ${compressed} ${copy}.gz PARENT_SCOPE)
endfunction()
# The pages name the release in their footer.
foreach(page tarvex tarvex-setup tarvex-help)
    configure_file(${TARVEX_DATA}/${page}.1.in ${PROJECT_BINARY_DIR}/share/${page}.1.in @ONLY)
    tarvex_gzip(${PROJECT_BINARY_DIR}/share/${page}.1.in man/${page}.1)
    install(FILES ${PROJECT_BINARY_DIR}/share/man/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${TARVEX_DATA}/changelog.in ${PROJECT_BINARY_DIR}/share/changelog.in @ONLY)
tarvex_gzip(${PROJECT_BINARY_DIR}/share/changelog.in doc/changelog)
add_custom_target(tarvex_compressed ALL DEPENDS ${compressed})

# The licence in Debian's machine-readable form, the changelog and the user guide.
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/tarvex)
configure_file(${TARVEX_DATA}/copyright.in ${PROJECT_BINARY_DIR}/share/doc/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/share/doc/copyright ${PROJECT_BINARY_DIR}/share/doc/changelog.gz
              ${PROJECT_SOURCE_DIR}/docs/USER_GUIDE.md
        DESTINATION ${docdir})
# The daily run as a user service and timer, where systemd looks for them below the prefix
# given at install time (cmake --install --prefix): lib/systemd/user below /usr and /usr/local,
# as the package has them (never a multiarch library folder); below any other prefix, such as
# ~/.local, the data folder's share/systemd/user, which systemd reads as XDG_DATA_HOME's
# (~/.local/share/systemd/user) and XDG_DATA_DIRS'.
install(CODE "
    if(CMAKE_INSTALL_PREFIX MATCHES \"/usr(/local)?/*$\")
        set(units_dir lib/systemd/user)
    else()
        set(units_dir share/systemd/user)
    endif()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${units_dir}\" TYPE FILE
         FILES \"${TARVEX_DATA}/tarvex@.service\" \"${TARVEX_DATA}/tarvex@.timer\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${TARVEX_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${TARVEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "keeps a packet-radio terminal's 7PLUS folders in order")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "TARVEX keeps the folders of a packet-radio terminal program in order. It lists
and counts the 7PLUS parts, rebuilt archives and information files, deletes
files older than a configured number of days, moves rebuilt archives into an
archive folder, turns information files into mail messages, and leaves report
messages in the terminal's mail receive folder.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TARVEX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps turns the libraries the programs link into the package's Depends.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugins at run time, so no linked library names them.
# tarvex-setup speaks the user's language through gettext's shell tool.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, gettext-base")
# Qt's own texts (the standard buttons, the text boxes' context menus) in the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# tarvex_3.30~beta_amd64.deb
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
