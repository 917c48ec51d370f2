// SPDX-License-Identifier: MIT
// The numbers and texts that the page's scripts share with the program, from the program's own
// constants: the loader (site/loader.js) has them from the site's build, which writes them into it
// (site/print_page_constants.cpp, write-loader.cmake), and the program's own scripts
// (page_events.cpp, dialogs.cpp) from the program at its start (SharePageConstants).
//
// PageConstants is one JSON object: the program's title; the client area's width in CSS pixels;
// the number of cells; the session storage key of the cells kept for a reload; the longest pasted
// line that a cell's input is given; the DOM's names of the arrow keys in ArrowKey's order; and
// the markup's names of form_markup.h. Text only: no platform header, so a build tool runs it too.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// The key of the tab's session storage under which the cells' texts are kept for a reload.
inline constexpr std::string_view kKeptCellsKey = "quorvel-sudoku-cells";
// A pasted line longer than this (in UTF-16 units) goes to the program as the cell's new text
// without entering the cell's input: laying out a line of a megabyte holds the page for about a
// second, and the input then shows what the entry check leaves, most often an empty cell.
inline constexpr std::size_t kLongestPastedLineInInput = 4096;

std::string PageConstants();

}  // namespace quorvel
