# SPDX-License-Identifier: MIT
# quorvel_gzip(<input> <output>): writes <output> as <input> compressed by `gzip -9n` when CMake
# configures. -n stores no file name or time stamp, so the same input always gives the same bytes
# (a reproducible package). CMake configures again when <input> changes. Done at configure time so
# that `cmake --install` and cpack find the file after a build of the program alone.
include_guard(GLOBAL)
find_program(QUORVEL_GZIP gzip REQUIRED)
function(quorvel_gzip input output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${input})
  execute_process(COMMAND ${QUORVEL_GZIP} -9n -c ${input} OUTPUT_FILE ${output}
    COMMAND_ERROR_IS_FATAL ANY)
endfunction()
