# `cpack -G DEB` in the build tree makes a Debian package of what `cmake --install` installs,
# below /usr. Its dependencies are the packages of the shared libraries the editor loads, as
# dpkg-shlibdeps (dpkg-dev) finds them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tromek)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "save-file editor for the game Panzer General")
set(CPACK_PACKAGE_DESCRIPTION
    "TROMEK edits the saved games of the 1994 DOS strategy game Panzer General\n"
    "(GAME.SV0 to GAME.SV9) in text-mode dialogs on the terminal: the game's\n"
    "settings, every unit of either side and each unit's equipment. Every byte\n"
    "of a saved game that the editor does not edit keeps its value.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "TROMEK developers <maintainers@tromek.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
