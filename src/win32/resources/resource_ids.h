// SPDX-License-Identifier: MIT
// Identifiers of the program's resources, shared by quorvel-sudoku.rc and the C++ code. Plain
// macros, since the resource compiler reads this file too.
#pragma once

#define QUORVEL_ICON 1
