# The desktop install: the game, its desktop entry, icons drawn by the art kit at build time, the
# AppStream metainfo and the man page, in their standard places under the install prefix; and the
# Debian package made from that install by `cpack -G DEB`.
include(GNUInstallDirs)

set(QUENVALE_ICON_SIZES 48 128 256)
set(QUENVALE_METAINFO_ID io.quenvale.Quenvale)
set(dist_out ${CMAKE_BINARY_DIR}/dist)

set(icon_files)
foreach(size IN LISTS QUENVALE_ICON_SIZES)
  set(icon ${dist_out}/icons/${size}x${size}/quenvale.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_out}/icons/${size}x${size}
    COMMAND quenvale_icon ${size} ${icon}
    DEPENDS quenvale_icon
    COMMENT "Drawing the ${size} px icon")
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${CMAKE_SOURCE_DIR}/dist/${QUENVALE_METAINFO_ID}.metainfo.xml.in
               ${dist_out}/${QUENVALE_METAINFO_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/quenvale.6.in ${dist_out}/quenvale.6 @ONLY)
# Debian installs man pages compressed; -n keeps the time stamp out, so rebuilds are identical.
add_custom_command(
  OUTPUT ${dist_out}/quenvale.6.gz
  COMMAND gzip -9n -c ${dist_out}/quenvale.6 > ${dist_out}/quenvale.6.gz
  DEPENDS ${dist_out}/quenvale.6
  COMMENT "Compressing the man page")
add_custom_target(quenvale_desktop_files ALL DEPENDS ${icon_files} ${dist_out}/quenvale.6.gz)

install(TARGETS quenvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/quenvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${QUENVALE_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${dist_out}/quenvale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: dpkg-shlibdeps finds the runtime libraries the game links (SDL2 and its
# ttf, mixer and image libraries, Box2D, pugixml, the C++ runtime); the font it draws its texts
# with is found on the system at run time, so it is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenvale)
set(CPACK_PACKAGE_VENDOR "The Quenvale developers")
set(CPACK_PACKAGE_CONTACT "The Quenvale developers <dev@quenvale.io>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "portrait arcade shooter: drag the cannon, shoot the numbered balls")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Drag the cannon along the bottom of the screen; it fires for as long as you hold it. Numbered "
  "balls bounce in and split when their points run out; break the smallest, collect their coins, "
  "buy upgrades and new cannons, and beat a boss every fifth level.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quenvale.io/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Links from the settings and the store pages open in the browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
