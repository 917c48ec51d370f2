# SPDX-License-Identifier: MIT
# QUORVEL_SIMD_PROBE: the bytes of the smallest WebAssembly module that uses the SIMD instructions
# the program's SIMD build relies on, for WebAssembly.validate in the loader and the service worker:
# one function of type [] -> [v128] whose body is i32.const 0, i8x16.splat, i8x16.popcnt (which the
# check's bit counts use, and which came late into the extension), end.
#   magic and version                 0 97 115 109 1 0 0 0
#   type section: [] -> [v128]        1 5 1 96 0 1 123
#   function section: type 0          3 2 1 0
#   code section: one body of 8 bytes 10 10 1 8 0 65 0 253 15 253 98 11
set(QUORVEL_SIMD_PROBE
    "0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11")
