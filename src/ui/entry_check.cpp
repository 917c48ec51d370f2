#include "entry_check.h"

namespace quorvel {

void CheckEntry(WindowSystem& ws, int box, int index) {
  const std::string& text = ws.ReadCellText(box, index);
  if (text.empty()) return;
  // A single digit 1..9 is what the solver writes hundreds of millions of times: it is numeric
  // and in range in every locale, so it passes without the general parse.
  if (text.size() == 1 && text[0] >= '1' && text[0] <= '9') return;

  if (ws.NumericTest(ws.ReadCellText(box, index))) {
    const bool above = ws.TextToReal(ws.ReadCellText(box, index)) > 9.0;
    const bool below = ws.TextToReal(ws.ReadCellText(box, index)) < 1.0;
    if (!above && !below) return;
    ws.MessageBox(kOutOfRangeMessage, kErrorTitle);
  } else {
    ws.MessageBox(kNotValidMessage, kErrorTitle);
  }
  ws.WriteCellText(box, index, "");
}

}  // namespace quorvel
