// SPDX-License-Identifier: MIT
#include "entry_check.h"

namespace quorvel {

void CheckOtherEntry(WindowSystem& ws, int box, int index) {
  if (ws.NumericTest(ws.ReadCellText(box, index))) {
    // 9.5 counts as above and 0.5 as below, so both are reported; 2.5 is neither and stays.
    const bool above = ws.TextToReal(ws.ReadCellText(box, index)) > 9.0;
    const bool below = ws.TextToReal(ws.ReadCellText(box, index)) < 1.0;
    if (!above && !below) return;
    ws.ShowMessage(kOutOfRangeMessage, kErrorTitle);
  } else {
    ws.ShowMessage(kNotValidMessage, kErrorTitle);
  }
  // Empty text passes CheckEntry at once, so a change check run by this write ends there.
  ws.WriteCellText(box, index, "");
}

}  // namespace quorvel
