# SPDX-License-Identifier: MIT
# quorvel_print(<variable> <pattern> <what>): runs the site's build-time printer ${PRINTER} under
# ${NODE} and sets <variable> to what it printed, its last line break dropped; stops the build
# when it fails or prints what does not match <pattern>. For the scripts that write the site's
# pages from the printers' output (write-page.cmake, write-loader.cmake).
function(quorvel_print variable pattern what)
  execute_process(
    COMMAND ${NODE} ${PRINTER}
    OUTPUT_VARIABLE printed
    RESULT_VARIABLE status
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT status EQUAL 0 OR NOT printed MATCHES "${pattern}")
    message(FATAL_ERROR "The ${what} printer ${PRINTER} failed (${status})")
  endif()
  set(${variable} "${printed}" PARENT_SCOPE)
endfunction()
