// SPDX-License-Identifier: MIT
#include "layout.h"

namespace quorvel {

// Builds the texts that name and describe a cell's control from its box and index; each call makes
// a fresh string and keeps no state.
std::string CellName(int box, int index) {
  return "txtNums" + std::to_string(box) + "_" + std::to_string(index);
}

std::string CellAccessibleName(int box, int index) {
  return "Box " + std::to_string(box) + ", cell " + std::to_string(index);
}

std::string CellDescription(int box, int index, bool found, bool hint) {
  // Rows and columns count from 0 here, so row 4 reads "Row 5".
  std::string text = "Row " + std::to_string(RowOf(box, index) + 1) + ", column " +
                     std::to_string(ColumnOf(box, index) + 1);
  if (found) text += ", found by Solve";
  if (hint) text += ", hint";
  return text;
}

}  // namespace quorvel
