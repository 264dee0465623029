# `cpack -G DEB` (or `make package`): the installed files as a Debian package
# for /usr. The shared libraries it links are found by dpkg-shlibdeps and
# declared, never bundled; the fonts that the windows' font names are mapped
# to are a dependency of their own, since nothing links them.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kwe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The KWE developers")
set(CPACK_PACKAGE_CONTACT "The KWE developers <kwe@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the puzzle sets of a tile-based dungeon game")
set(CPACK_PACKAGE_DESCRIPTION
    "KWE edits puzzle sets of ten questions, each a 36 x 24 map with terrain,\n"
    "rooms, stairs, monsters, items and traps, stored as Shift_JIS .kw files.\n"
    "The interface is Japanese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
# Qt's own dialogs (the file dialogs' buttons) in Japanese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)
