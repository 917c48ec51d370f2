# SPDX-License-Identifier: MIT
# The Windows packages, made by `cpack` in the windows build folder (build/windows/package):
#  - quorvel-sudoku-<version>-win64.zip: a folder with quorvel-sudoku.exe, LICENSE.txt and
#    README.txt (CRLF line ends, for Notepad);
#  - quorvel-sudoku-<version>-win64-setup.exe: an NSIS installer (makensis from Debian's nsis; it
#    runs as well when cross-compiling) that installs the same files per machine into
#    "$PROGRAMFILES64\Quorvel Sudoku Solver", adds a Start-menu entry, an Add/Remove Programs
#    entry and an uninstaller; /S installs and uninstalls silently.
# The program is one statically linked .exe, so nothing else is shipped.
set(QUORVEL_DISPLAY_NAME "Quorvel Sudoku Solver")

# The text files, with Windows line ends.
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in
  ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)

if(TARGET quorvel-sudoku)
  install(TARGETS quorvel-sudoku RUNTIME DESTINATION .)
endif()
install(FILES ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt ${PROJECT_BINARY_DIR}/packaging/README.txt
  DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
# The values below reach the NSIS script as written (backslashes included).
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME quorvel-sudoku)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <puzzles@quorvel.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sudoku solver with a small window")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_PACKAGE_FILE_NAME quorvel-sudoku-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${QUORVEL_DISPLAY_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${QUORVEL_DISPLAY_NAME})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/packaging/LICENSE.txt)
set(CPACK_STRIP_FILES ON)
# The installer's own name: the zip keeps CPACK_PACKAGE_FILE_NAME.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/windows/cpack-options.cmake)

set(CPACK_NSIS_PACKAGE_NAME ${QUORVEL_DISPLAY_NAME})
# (No CPACK_NSIS_BRANDING_TEXT: CPack writes it with /TRIM*, which makensis refuses off Windows.)
set(CPACK_NSIS_DISPLAY_NAME ${QUORVEL_DISPLAY_NAME})
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_INSTALLED_ICON_NAME quorvel-sudoku.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN quorvel-sudoku.exe)
set(CPACK_NSIS_URL_INFO_ABOUT https://quorvel.example.com/)
set(CPACK_NSIS_CONTACT puzzles@quorvel.example.com)
set(quorvel_icon ${PROJECT_SOURCE_DIR}/src/win32/resources/quorvel-sudoku.ico)
if(EXISTS ${quorvel_icon})
  set(CPACK_NSIS_MUI_ICON ${quorvel_icon})
  set(CPACK_NSIS_MUI_UNIICON ${quorvel_icon})
endif()

# The Start-menu entry, in the folder the installer makes (beside its Uninstall entry). The
# uninstaller runs the deleting lines after CPack's own removals; the last one removes the vendor
# key CPack's script leaves behind, empty.
set(CPACK_NSIS_CREATE_ICONS_EXTRA
  "CreateShortCut \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${QUORVEL_DISPLAY_NAME}.lnk\" \"$INSTDIR\\quorvel-sudoku.exe\"")
set(CPACK_NSIS_DELETE_ICONS_EXTRA
  "Delete \"$SMPROGRAMS\\$MUI_TEMP\\${QUORVEL_DISPLAY_NAME}.lnk\"
  DeleteRegKey /ifempty SHCTX \"Software\\${CPACK_PACKAGE_VENDOR}\"")
# What CPack's script leaves out of the Add/Remove Programs entry: the silent uninstall command
# and the installed size in KiB.
set(quorvel_uninstall_key
  "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${QUORVEL_DISPLAY_NAME}")
# A 64-bit installer, as the program is (Debian's nsis carries the amd64-unicode stubs and
# plug-ins): it writes the 64-bit registry view and Program Files without redirection and needs no
# 32-bit layer (nor, under Wine, wine32). FileFunc.nsh gives GetSize.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!include FileFunc.nsh")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
  "WriteRegStr SHCTX \"${quorvel_uninstall_key}\" \"QuietUninstallString\" '\"$INSTDIR\\Uninstall.exe\" /S'
  \${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
  IntFmt $0 \"0x%08X\" $0
  WriteRegDWORD SHCTX \"${quorvel_uninstall_key}\" \"EstimatedSize\" \"$0\"")

include(CPack)
