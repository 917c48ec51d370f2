# SPDX-License-Identifier: MIT
# The Debian package: `cpack -G DEB` in a build directory writes
# package/quorvel-sudoku_<version>_<arch>.deb with what app/ installs. dpkg-shlibdeps (dpkg-dev)
# finds the shared libraries the program links to; Qt loads its platform plugins at run time, so
# their package is named here. Debian wants the package's license terms in a machine-readable
# copyright file and its history in a compressed changelog, both in /usr/share/doc/<package>;
# they are installed here, with the rest of the program (app/CMakeLists.txt), so `cmake --install`
# copies them too.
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

set(quorvel_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})

# The copyright file (Debian's machine-readable format), made from LICENSE so the two never differ:
# every file is under the MIT license, which Debian's format calls Expat.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE quorvel_license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" quorvel_copyright "${quorvel_license}")
set(quorvel_copyright "${CMAKE_MATCH_1}")
string(FIND "${quorvel_license}" "Permission is hereby granted" quorvel_terms_start)
if(NOT quorvel_copyright OR quorvel_terms_start LESS 0)
  message(FATAL_ERROR "LICENSE: no copyright line or no MIT license terms")
endif()
string(SUBSTRING "${quorvel_license}" ${quorvel_terms_start} -1 quorvel_terms)
# A field's continuation lines start with a space, and an empty one is written " .".
string(STRIP "${quorvel_terms}" quorvel_terms)
string(REPLACE "\n\n" "\n.\n" quorvel_terms "${quorvel_terms}")
string(REPLACE "\n" "\n " quorvel_terms " ${quorvel_terms}")
file(CONFIGURE OUTPUT debian/copyright @ONLY CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Quorvel Sudoku Solver
Upstream-Contact: @CPACK_PACKAGE_CONTACT@
Source: @CPACK_DEBIAN_PACKAGE_HOMEPAGE@

Files: *
Copyright: @quorvel_copyright@
License: Expat
@quorvel_terms@
")
install(FILES ${PROJECT_BINARY_DIR}/debian/copyright DESTINATION ${quorvel_docdir})

# The changelog of this native package, in Debian's format; its latest entry names the package's
# version (tests/packaging/check_deb.sh checks that).
include(${PROJECT_SOURCE_DIR}/cmake/QuorvelGzip.cmake)
quorvel_gzip(${PROJECT_SOURCE_DIR}/data/debian/changelog ${PROJECT_BINARY_DIR}/debian/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/debian/changelog.gz DESTINATION ${quorvel_docdir})
