# SPDX-License-Identifier: MIT
# quorvel_warnings: an INTERFACE target that carries the project's warning set. Every target of
# the project links it PRIVATE (target_link_libraries(<t> PRIVATE quorvel_warnings)), so the
# options reach that target's own sources and no consumer's; QUORVEL_WERROR adds -Werror.
add_library(quorvel_warnings INTERFACE)
target_compile_options(quorvel_warnings INTERFACE
  -Wall
  -Wextra
  -Wpedantic
  -Wshadow
  -Wconversion
  -Wsign-conversion
  -Wnon-virtual-dtor
  -Wold-style-cast
  -Woverloaded-virtual
  $<$<BOOL:${QUORVEL_WERROR}>:-Werror>)
