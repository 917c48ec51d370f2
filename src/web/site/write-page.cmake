# SPDX-License-Identifier: MIT
# Writes the site's index.html from its source with the window in it: the page's #app element
# (the loading notice there) is replaced by what the markup printer gives (print_app_markup.cpp),
# so the browser paints the window as soon as it has read the page, before the WebAssembly
# program has loaded. Run with cmake -P and -DNODE=... -DPRINTER=... -DSOURCE=... -DOUTPUT=...

execute_process(
  COMMAND ${NODE} ${PRINTER}
  OUTPUT_VARIABLE app
  RESULT_VARIABLE status
  OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR NOT app MATCHES "^<div id=\"app\" inert data-form=\"[0-9a-f]+\">")
  message(FATAL_ERROR "The markup printer ${PRINTER} failed (${status})")
endif()
file(READ ${SOURCE} page)
string(REGEX MATCH "<div id=\"app\">[^\n]*</div>" placeholder "${page}")
if(placeholder STREQUAL "")
  message(FATAL_ERROR "${SOURCE} has no <div id=\"app\">...</div> line for the window")
endif()
string(REPLACE "${placeholder}" "${app}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
