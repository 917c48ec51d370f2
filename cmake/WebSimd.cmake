# SPDX-License-Identifier: MIT
# The web build's second build of the same sources with WebAssembly's SIMD extension (-msimd128),
# in ${CMAKE_BINARY_DIR}/simd: the page's program (quorvel-sudoku-simd.js and .wasm, which the
# site's build copies beside the plain program, and the page's loader runs where the browser
# validates SIMD), solve-bench (copied to bench/solve-bench-simd.js) and the check's tests, which
# this build's ctest runs from there. Only those targets are built in it; the site, the other
# tests and the benchmarks stay in this build alone.
include(ExternalProject)

set(QUORVEL_SIMD_DIR ${CMAKE_BINARY_DIR}/simd)
set(simd_targets quorvel-sudoku)
set(simd_byproducts ${QUORVEL_SIMD_DIR}/site/quorvel-sudoku-simd.js
                    ${QUORVEL_SIMD_DIR}/site/quorvel-sudoku-simd.wasm)
if(QUORVEL_BUILD_BENCH)
  list(APPEND simd_targets solve-bench)
  list(APPEND simd_byproducts ${QUORVEL_SIMD_DIR}/bench/solve-bench-simd.js)
endif()
if(QUORVEL_BUILD_TESTS)
  list(APPEND simd_targets completion_test)
endif()
# With make, the second build's make joins this one's job slots (-j) through $(MAKE).
if(CMAKE_GENERATOR MATCHES "Makefiles")
  set(simd_build $(MAKE) ${simd_targets})
else()
  set(simd_build ${CMAKE_COMMAND} --build . --target ${simd_targets})
endif()

ExternalProject_Add(quorvel-simd
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  BINARY_DIR ${QUORVEL_SIMD_DIR}
  PREFIX ${CMAKE_BINARY_DIR}/simd-stamp
  CMAKE_ARGS
    -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
    -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
    "-DCMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS} -msimd128"
    -DQUORVEL_WERROR=${QUORVEL_WERROR}
    -DQUORVEL_BUILD_TESTS=${QUORVEL_BUILD_TESTS}
    -DQUORVEL_BUILD_BENCH=${QUORVEL_BUILD_BENCH}
    -DQUORVEL_WEB_SIMD=OFF
    -DQUORVEL_OUTPUT_SUFFIX=-simd
  BUILD_COMMAND ${simd_build}
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${simd_byproducts}
  INSTALL_COMMAND "")
