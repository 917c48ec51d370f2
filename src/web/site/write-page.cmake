# SPDX-License-Identifier: MIT
# Writes the site's index.html from its source with the window in it: the page's #app element
# (the loading notice there) is replaced by what the markup printer gives (print_app_markup.cpp),
# so the browser paints the window as soon as it has read the page, before the WebAssembly
# program has loaded. Run with cmake -P and -DNODE=... -DPRINTER=... -DSOURCE=... -DOUTPUT=...

include(${CMAKE_CURRENT_LIST_DIR}/run-printer.cmake)
quorvel_print(app "^<div id=\"app\" inert data-form=\"[0-9a-f]+\">" "markup")
file(READ ${SOURCE} page)
string(REGEX MATCH "<div id=\"app\">[^\n]*</div>" placeholder "${page}")
if(placeholder STREQUAL "")
  message(FATAL_ERROR "${SOURCE} has no <div id=\"app\">...</div> line for the window")
endif()
string(REPLACE "${placeholder}" "${app}" page "${page}")
file(WRITE ${OUTPUT}.new "${page}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
