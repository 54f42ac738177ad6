# What `cmake --install` puts under the prefix, and the packages `make package`
# builds from it with CPack (a .deb and a .tar.gz). The program finds its files
# at <prefix>/bin/../share/kelvadra, so the layout below is fixed rather than
# taken from GNUInstallDirs, and the prefix can be moved as a whole.
set(KELVADRA_SHARE share/kelvadra)

install(TARGETS kelvadra RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${KELVADRA_SHARE}/assets)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/levels DESTINATION ${KELVADRA_SHARE}/content
        FILES_MATCHING PATTERN "*.json")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/kelvadra.desktop DESTINATION share/applications)
foreach(size ${KELVADRA_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/kelvadra-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME kelvadra.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/THIRD-PARTY DESTINATION share/doc/kelvadra)

set(CPACK_PACKAGE_NAME kelvadra)
set(CPACK_PACKAGE_VENDOR "the Kelvadra developers")
set(CPACK_PACKAGE_CONTACT "the Kelvadra developers <developers@kelvadra.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Single-player 3D submarine combat game")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a submarine through twenty levels, fight ships and emplacements with the deck gun, the machine gun, missiles and air strikes, and reach each level's goal before the countdown ends.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB TGZ)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/packages)
set(CPACK_PACKAGE_FILE_NAME kelvadra-${PROJECT_VERSION}-linux-${CMAKE_SYSTEM_PROCESSOR})
# The program is built with debug information; the packages carry it stripped.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links (SDL2, libepoxy, Bullet, Recast, curl, SQLite,
# pugixml) are found by dpkg-shlibdeps; what it only opens at run time is
# listed: the UI font, and the GL and EGL libraries SDL and libepoxy load.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
# The .tar.gz unpacks into one folder holding bin/ and share/.
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
