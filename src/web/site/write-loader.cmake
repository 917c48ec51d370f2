# SPDX-License-Identifier: MIT
# Writes the site's loader.js from its template with the numbers and names it shares with the
# program (src/web/page_constants.h) where the template says @QUORVEL_PAGE@, as the printer
# (print_page_constants.cpp) gives them, the SIMD probe's bytes (simd-probe.cmake) where it says
# @QUORVEL_SIMD_PROBE@, and the names of the program's builds, without .js (PROGRAM, the plain one,
# and SIMD_PROGRAM), where it says @PROGRAM@ and @SIMD_PROGRAM@. Run with cmake -P and
# -DNODE=... -DPRINTER=... -DTEMPLATE=... -DOUTPUT=... -DPROGRAM=... -DSIMD_PROGRAM=...

include(${CMAKE_CURRENT_LIST_DIR}/run-printer.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/simd-probe.cmake)
quorvel_print(QUORVEL_PAGE "^{\".*}$" "constants")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
