// SPDX-License-Identifier: MIT
// The program's names as the desktop shows them: the caption of its window, and the title of a
// message box that has no title of its own.
#pragma once

#include <string_view>

namespace quorvel {

inline constexpr std::string_view kCaption = "Quorvel Sudoku Solver - Version 2.0";
inline constexpr std::string_view kProgramTitle = "Quorvel Sudoku Solver";

}  // namespace quorvel
