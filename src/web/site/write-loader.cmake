# SPDX-License-Identifier: MIT
# Writes the site's loader.js from its template with the numbers and names it shares with the
# program (src/web/page_constants.h) where the template says @QUORVEL_PAGE@, as the printer
# (print_page_constants.cpp) gives them. Run with cmake -P and
# -DNODE=... -DPRINTER=... -DTEMPLATE=... -DOUTPUT=...

include(${CMAKE_CURRENT_LIST_DIR}/run-printer.cmake)
quorvel_print(QUORVEL_PAGE "^{\".*}$" "constants")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
