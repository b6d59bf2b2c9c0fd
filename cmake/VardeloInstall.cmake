# `cmake --install`: the programs, the shipped settings as per-user defaults, the desktop entry with its
# MIME types, the icon, the AppStream metainfo and the man pages. `make package` wraps
# the same tree into a .deb.
include(GNUInstallDirs)

set(VARDELO_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(VARDELO_APP_ID org.vardelo.Vardelo)

install(TARGETS vardelo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET vardelo)
  install(TARGETS vardelo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The program seeds the user's XDG config folder from here (see ChooseApplicationDir).
install(FILES ${VARDELO_DATA_DIR}/Config.ini ${VARDELO_DATA_DIR}/Defaults.ini
        DESTINATION ${CMAKE_INSTALL_DATADIR}/vardelo)
install(FILES ${VARDELO_DATA_DIR}/examples/AF074388.fst DESTINATION ${CMAKE_INSTALL_DATADIR}/vardelo/examples)

install(FILES ${VARDELO_PACKAGING_DIR}/${VARDELO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VARDELO_PACKAGING_DIR}/vardelo-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME vardelo.xml)
configure_file(${VARDELO_PACKAGING_DIR}/${VARDELO_APP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/packaging/${VARDELO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${VARDELO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${VARDELO_PACKAGING_DIR}/icons/vardelo.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256)
  install(FILES ${VARDELO_PACKAGING_DIR}/icons/vardelo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vardelo.png)
endforeach()

# Man pages are installed gzip-compressed, as Debian wants them.
foreach(page vardelo.1 vardelo-cli.1)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND sh -c "gzip -9n -c '${VARDELO_PACKAGING_DIR}/man/${page}' > '${compressed}'"
                     DEPENDS ${VARDELO_PACKAGING_DIR}/man/${page} VERBATIM)
  list(APPEND VARDELO_MAN_PAGES ${compressed})
endforeach()
add_custom_target(vardelo_man_pages ALL DEPENDS ${VARDELO_MAN_PAGES})
install(FILES ${VARDELO_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The manual (VardeloManual.cmake) goes to share/doc/vardelo, where Help finds it beside bin/.

# `make package`: a .deb of the tree above, stripped, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vardelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "PCR primer design on a DNA sequence, desktop and command line")
set(CPACK_PACKAGE_DESCRIPTION
    "Vardelo shows melting temperature and free energy profiles along a DNA sequence, places upper and \
lower primers, reports their properties and searches primer pairs. vardelo-cli runs the same analyses \
and searches without a display.")
set(CPACK_PACKAGE_CONTACT "Vardelo developers <vardelo@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
