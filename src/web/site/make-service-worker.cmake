# SPDX-License-Identifier: MIT
# Writes the service worker from its template: the list of the site's files every browser runs
# (FILES), the names of the program's two builds (PROGRAM, the plain one, and SIMD_PROGRAM, each a
# .js and a .wasm), of which the worker precaches the one the page's loader runs, the SIMD probe's
# bytes (simd-probe.cmake) and a hash of the files' contents, which names the cache. Run with
# cmake -P and -DSITE_DIR=... -DTEMPLATE=... -DOUTPUT=... -DFILES=name;name;... -DPROGRAM=...
# -DSIMD_PROGRAM=...

include(${CMAKE_CURRENT_LIST_DIR}/simd-probe.cmake)

# quorvel_file_list(<var> <names...>): the names as a JavaScript list's items, each quoted.
function(quorvel_file_list var)
  list(TRANSFORM ARGN PREPEND "'")
  list(TRANSFORM ARGN APPEND "'")
  list(JOIN ARGN ", " items)
  set(${var} "${items}" PARENT_SCOPE)
endfunction()

set(programs ${PROGRAM}.js ${PROGRAM}.wasm ${SIMD_PROGRAM}.js ${SIMD_PROGRAM}.wasm)
list(REMOVE_DUPLICATES programs)
set(hashes "")
foreach(name IN LISTS FILES programs)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND hashes "${name}:${hash}\n")
endforeach()
string(SHA256 QUORVEL_SITE_HASH "${hashes}")
string(SUBSTRING ${QUORVEL_SITE_HASH} 0 16 QUORVEL_SITE_HASH)
quorvel_file_list(QUORVEL_SITE_FILES ./ ${FILES})
quorvel_file_list(QUORVEL_PROGRAM_FILES ${PROGRAM}.js ${PROGRAM}.wasm)
quorvel_file_list(QUORVEL_SIMD_PROGRAM_FILES ${SIMD_PROGRAM}.js ${SIMD_PROGRAM}.wasm)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
