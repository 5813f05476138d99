# `cmake --install` and the .deb (cpack -G DEB): the program, its data, and the desktop entry,
# icon and AppStream metainfo where Debian's desktops look for them.
set(PB_APP_ID io.partyboard.PartyBoard)

install(TARGETS partyboard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY content/boards/ DESTINATION ${PB_DATA_INSTALL_DIR}/boards FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY content/sound/announcer/ DESTINATION ${PB_DATA_INSTALL_DIR}/sounds/announcer
        FILES_MATCHING PATTERN "*.wav")
install(FILES content/package/${PB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES content/package/${PB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES content/package/${PB_APP_ID}.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME partyboard)
set(CPACK_PACKAGE_VENDOR "Party Board")
set(CPACK_PACKAGE_CONTACT "Party Board developers <dev@partyboard.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pass-and-play 3D party board game for two to six players")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Drawn with the system's fonts; software GL where there is no GPU driver.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-color-emoji, libegl-mesa0, libgl1-mesa-dri")
include(CPack)
