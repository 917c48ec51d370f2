# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a build directory writes
# package/quorvel-sudoku_<version>_<arch>.deb with what app/ installs. dpkg-shlibdeps (dpkg-dev)
# finds the shared libraries the program links to; Qt loads its platform plugins at run time, so
# their package is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel-sudoku)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <puzzles@quorvel.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver with a small Qt window")
set(CPACK_PACKAGE_DESCRIPTION "Type the given digits of a 9x9 Sudoku into the grid, or load one of the
five built-in puzzles, and press Solve: the answer appears in the cells.
Every control can be reached from the keyboard, and screen readers read
the cells and the answer.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvel.example.com/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
include(CPack)
