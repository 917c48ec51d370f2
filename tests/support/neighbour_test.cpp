// SPDX-License-Identifier: MIT
#include "support/neighbour_test.h"

#include <cstddef>

#include "solver/box_lines.h"
#include "solver/digits.h"
#include "solver/neighbours.h"

namespace quorvel::reference {
namespace {

// The neighbour test over the three lines of a band (rows) or stack (columns). A digit of `box`
// clashes when it is counted more than once among the nine cells of the line and a settled cell
// of a neighbour holds it: at position 1 the givens of both neighbours, at position 2 the whole
// arrangement of the earlier one and the givens of the later one, at position 3 the arrangements
// of both. A digit of `box` is counted more than once exactly when a neighbour's arrangement
// holds it in the line or `box` itself holds it twice there.
template <BoxLine (*LineOf)(int)>
Truth LinesFit(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
               std::int16_t position) {
  if (position < 1 || position > 3) return kTrue;
  for (int line = 0; line < 3; ++line) {
    const BoxLine l = LineOf(line);
    const DigitSet a = DigitBit(box.Current(l.first));
    const DigitSet b = DigitBit(box.Current(l.first + l.step));
    const DigitSet c = DigitBit(box.Current(l.first + 2 * l.step));
    const DigitSet firstCurrent = CurrentSet(first, l);
    const DigitSet secondCurrent = CurrentSet(second, l);
    const DigitSet repeated = firstCurrent | secondCurrent | (a & b) | (a & c) | (b & c);
    DigitSet settled = 0;
    switch (position) {
      case 1:
        settled = GivenSet(first, l) | GivenSet(second, l);
        break;
      case 2:
        settled = firstCurrent | GivenSet(second, l);
        break;
      default:
        settled = firstCurrent | secondCurrent;
        break;
    }
    if (((a | b | c) & repeated & settled & kAllDigits) != 0) return kFalse;
  }
  return kTrue;
}

}  // namespace

// Like the whole-grid test, a failing row test already decides the result.
Truth BoxFits(const Board& board, std::int16_t n) {
  if (n < 1 || n > 9) return kTrue;
  const Neighbours& nb = kNeighbours[static_cast<std::size_t>(n - 1)];
  const BoxRecord& box = board.Box(n);
  if (BoxFitsRows(box, board.Box(nb.rowFirst), board.Box(nb.rowSecond), nb.rowPosition) == kFalse) {
    return kFalse;
  }
  return BoxFitsColumns(box, board.Box(nb.columnFirst), board.Box(nb.columnSecond),
                        nb.columnPosition);
}

Truth BoxFitsRows(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                  std::int16_t position) {
  return LinesFit<RowLine>(box, first, second, position);
}

Truth BoxFitsColumns(const BoxRecord& box, const BoxRecord& first, const BoxRecord& second,
                     std::int16_t position) {
  return LinesFit<ColumnLine>(box, first, second, position);
}

}  // namespace quorvel::reference
