# SPDX-License-Identifier: MIT
# quorvel_fast_float: the header-only fast_float library (Debian's libfast-float-dev), which reads
# floating-point numbers the way std::from_chars does, for every build (some standard libraries
# have no floating-point from_chars). The headers are found on the build machine and copied into
# the build tree, so that a cross build (MinGW-w64, emscripten) includes them and nothing else
# of the build machine's /usr/include.
find_path(QUORVEL_FAST_FLOAT_DIR fast_float/fast_float.h
  PATHS /usr/include /usr/local/include NO_CMAKE_FIND_ROOT_PATH)
if(NOT QUORVEL_FAST_FLOAT_DIR)
  message(FATAL_ERROR "fast_float/fast_float.h not found: install libfast-float-dev")
endif()
file(COPY ${QUORVEL_FAST_FLOAT_DIR}/fast_float DESTINATION ${CMAKE_BINARY_DIR}/fast_float_include)
add_library(quorvel_fast_float INTERFACE)
target_include_directories(quorvel_fast_float SYSTEM INTERFACE
  ${CMAKE_BINARY_DIR}/fast_float_include)
