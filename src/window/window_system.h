// SPDX-License-Identifier: MIT
// The window-system operations that the program uses, as one small interface.
//
// The texts of the 81 cells, the two labels, the cell text colours and the tab order live here, in
// plain memory, so that a cell write costs nanoseconds; a real window shows them at its next
// repaint. Writing a cell text that differs from the current one runs the cell's Change handler
// before the write returns; writing the same text raises nothing.
// The window's events reach whoever registered for them: the cells' Change, a button's Click, the
// window's creation (Start of a real window), its closing, and a text pasted as a whole grid or
// the grid asked for as text (the clipboard commands of a real window).
// A cell can carry a mark "found by Solve"; any change of its text removes the mark.
// Cells are addressed by box number 1..9 and cell index 0..8 (see geometry.h); callers stay in
// range. Texts are UTF-8. Dialogs, repainting, printing and closing are left to the implementation:
// QtWindowSystem (src/qt), Win32WindowSystem (src/win32) and WebWindowSystem (src/web) for the real
// window, MemoryWindowSystem (tests/support) for tests and benchmarks.
// A person's input reaches the handlers through one flow that every real window shares
// (TakeCellEdit, TakeClick, ...): while a handler this layer runs is still running (waiting in one
// of its modal dialogs, say) the edit or press is dropped; otherwise the handler runs counted, and
// the shown controls are brought up to date (Sync) after it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/box_record.h"
#include "board/geometry.h"
#include "handler_depth.h"
#include "numeric.h"

namespace quorvel {

enum class Label : std::uint8_t { lblAnswer, lblMessage };

// Every control that takes part in the tab order: the cells are 0..80 (their slots), then these.
enum class Control : std::uint8_t {
  cmdLoad = kCells,
  cmdClear,
  cmdPrint,
  cmdSolve,
  cmdDone,
  lblMessage,
  lblAnswer,
};
inline constexpr int kControls = kCells + 7;
constexpr Control CellControl(int box, int index) {
  return static_cast<Control>(CellSlot(box, index));
}

// The five push buttons, cmdLoad..cmdDone, numbered 0..4 in that order.
inline constexpr int kButtons = 5;
constexpr bool IsButton(Control control) {
  return control >= Control::cmdLoad && control <= Control::cmdDone;
}
constexpr int ButtonNumber(Control control) {
  return static_cast<int>(control) - static_cast<int>(Control::cmdLoad);
}
static_assert(ButtonNumber(Control::cmdLoad) == 0 &&
              ButtonNumber(Control::cmdDone) == kButtons - 1);
static_assert(!IsButton(Control::lblMessage) && !IsButton(CellControl(9, 8)));

// Text colour as 0xRRGGBB; 0 is black.
using Colour = std::uint32_t;
inline constexpr Colour kBlack = 0;

// One cell write as recorded for tests (see RecordCellWrites).
struct CellWrite {
  std::int16_t box;
  std::int16_t index;
  std::string text;
  friend bool operator==(const CellWrite&, const CellWrite&) = default;
};

class WindowSystem {
 public:
  // The cell's Change event: runs with the box number and cell index of the changed cell.
  using ChangeHandler = void (*)(void* context, std::int16_t box, std::int16_t index);
  // The window's closing event; the handler may set cancel (it never does here).
  using ClosingHandler = std::function<void(Truth& cancel)>;
  // A button's Click and the window's creation.
  using EventHandler = std::function<void()>;
  // A pasted text: true when the handler took it as a whole grid, false when it changed nothing.
  using GridPasteHandler = std::function<bool(std::string_view text)>;
  // The whole grid as one line of text.
  using GridCopyHandler = std::function<std::string()>;

  WindowSystem();
  virtual ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // --- Cells -----------------------------------------------------------------------------------
  // The cell's text; valid until the cell is next written.
  std::string_view ReadCellText(int box, int index) const {
    const auto slot = static_cast<std::size_t>(CellSlot(box, index));
    if (digit_[slot] != 0) return {&digit_[slot], 1};
    return texts_[slot];
  }
  void WriteCellText(int box, int index, std::string_view text) {
    if (text.size() == 1 && IsDigitChar(text[0])) {
      WriteCellChar(box, index, text[0]);
      return;
    }
    const auto slot = static_cast<std::size_t>(CellSlot(box, index));
    if (writeLog_ != nullptr) Log(box, index, text);
    if (ReadCellText(box, index) == text) return;
    StoreText(texts_[slot], text);
    digit_[slot] = 0;
    found_[slot] = false;
    Changed(box, index);
  }
  // Writes a digit 1..9 as its one-character text; the same as WriteCellText with that text.
  void WriteCellDigit(int box, int index, int digit) {
    WriteCellChar(box, index, static_cast<char>('0' + digit));
  }
  void SetTextColour(int box, int index, Colour colour);
  Colour TextColour(int box, int index) const;
  // The mark of a cell whose digit Solve found (it was blank when Solve was pressed). The next
  // change of the cell's text removes it.
  void MarkFound(int box, int index) {
    found_[static_cast<std::size_t>(CellSlot(box, index))] = true;
    digitWatched_ = true;
  }
  bool IsFound(int box, int index) const {
    return found_[static_cast<std::size_t>(CellSlot(box, index))];
  }
  void ClearFoundMarks() {
    found_.fill(false);
    digitWatched_ = changeOnDigit_;
  }
  // With digitsPass the handler declares that a text consisting of a single digit 1..9 needs
  // nothing from it (the entry check accepts such a text and does nothing); the store then skips
  // the call for those writes, which is what the search writes hundreds of millions of times.
  void SetChangeHandler(ChangeHandler handler, void* context, bool digitsPass = false);

  // Tests: append every cell write (changing or not) to log; nullptr stops recording.
  void RecordCellWrites(std::vector<CellWrite>* log) { writeLog_ = log; }
  // True while writes are recorded: then a write of an unchanged text is observable too.
  bool RecordingCellWrites() const { return writeLog_ != nullptr; }

  // --- Labels and tab order --------------------------------------------------------------------
  void WriteLabelText(Label label, std::string_view text);
  const std::string& LabelText(Label label) const;

  // Moves the control to the position; the others are renumbered so that positions stay
  // distinct and contiguous (0..kControls-1). A position past the end means the last one.
  void SetTabPosition(Control control, int position);
  int TabPosition(Control control) const;
  Control ControlAtTabPosition(int position) const;

  // --- Window and dialogs ----------------------------------------------------------------------
  virtual void RepaintNow() = 0;
  virtual void PrintWindow() = 0;
  // Runs the closing handler, then destroys the window (the program ends with it).
  virtual void CloseWindow() = 0;
  // Modal box with an OK button only; no title means the program's title.
  virtual void MessageBox(std::string_view prompt, std::optional<std::string_view> title) = 0;
  // Modal input box; the typed text, or the empty text on Cancel.
  virtual std::string InputBox(std::string_view prompt, std::string_view title) = 0;

  void SetClosingHandler(ClosingHandler handler) { closing_ = std::move(handler); }
  // The handler that runs when the button (cmdLoad..cmdDone; other controls are ignored) is
  // pressed; an empty one makes the press do nothing.
  void SetClickHandler(Control button, EventHandler handler);
  // The handler that runs when the window has been created, before it is first shown.
  void SetLoadHandler(EventHandler handler) { load_ = std::move(handler); }
  // The handlers of the clipboard commands: paste a text as a whole grid, copy the grid as text.
  void SetGridHandlers(GridPasteHandler paste, GridCopyHandler copy) {
    gridPaste_ = std::move(paste);
    gridCopy_ = std::move(copy);
  }

  // --- Numbers (the user's locale, see numeric.h) ---------------------------------------------
  // A lone digit, which is what the cells hold, reads as itself without the parser, unless the
  // number format's separator or signs hold a digit (then the parser decides).
  bool NumericTest(std::string_view text) const {
    return IsLoneDigit(text) || ParseNumber(text, format_).has_value();
  }
  // For a numeric text its value; 0 for any other text.
  double TextToReal(std::string_view text) const {
    if (IsLoneDigit(text)) return text[0] - '0';
    return ParseNumber(text, format_).value_or(0.0);
  }
  // Rounded half to even, saturating; 0 for a text that is not numeric.
  std::int16_t TextToInt16(std::string_view text) const {
    if (IsLoneDigit(text)) return static_cast<std::int16_t>(text[0] - '0');
    return RoundToInt16(TextToReal(text));
  }
  std::int32_t TextToInt32(std::string_view text) const {
    if (IsLoneDigit(text)) return text[0] - '0';
    return RoundToInt32(TextToReal(text));
  }
  // The one character (a UTF-8 sequence) at position 1.., or the empty text past the end.
  static std::string_view CharacterAt(std::string_view text, int position);

  // The separators and signs that NumericTest and the conversions read: for code that reads cell
  // texts with ParseNumber exactly as the window does.
  const NumberFormat& numberFormat() const { return format_; }
  void SetNumberFormat(NumberFormat format) {
    format_ = std::move(format);
    loneDigitsPlain_ = true;
    for (const std::string* part : {&format_.decimalPoint, &format_.minusSign, &format_.plusSign}) {
      for (const char c : *part) loneDigitsPlain_ = loneDigitsPlain_ && (c < '0' || c > '9');
    }
  }

  // Grows with every change of any cell text; lets a window skip repainting unchanged cells.
  std::uint64_t cellGeneration() const { return cellGeneration_; }

 protected:
  // Runs the closing handler and returns the cancel flag it left (true = keep the window).
  bool RaiseClosing();
  // Runs the button's Click handler, if any.
  void RaiseClick(Control button);
  // Runs the handler of the window's creation, if any.
  void RaiseLoad();
  // Offers the text to the grid paste handler: true when it took the text as a whole grid; false
  // when it did not, or when no handler is registered.
  bool RaiseGridPaste(std::string_view text);
  // The grid as text from the grid copy handler; nothing when no handler is registered.
  std::optional<std::string> RaiseGridCopy() const;
  // Called after every label write, with the new text.
  virtual void OnLabelWritten(Label /*label*/, std::string_view /*text*/) {}
  // Brings the shown controls up to date with the texts, colours, found marks and tab order held
  // here; a window without controls has nothing to do.
  virtual void Sync() {}

  // --- A person's input, through the one flow --------------------------------------------------
  // True while a handler that this layer runs has not returned (it waits in a dialog).
  bool HandlerRunning() const { return handlers_ > 0; }
  // Counts a handler (or a dialog of one) as running for as long as the scope lives.
  [[nodiscard]] HandlerScope CountHandler() { return HandlerScope(handlers_); }
  // A person's edit that leaves the cell's text as `text`: false when dropped because a handler
  // runs (the control must show the cell's text again); otherwise the cell write, whose Change
  // handler runs counted, then Sync.
  bool TakeCellEdit(int box, int index, std::string_view text);
  // A press of the button: dropped while a handler runs; otherwise its Click handler, counted,
  // then Sync.
  void TakeClick(Control button);
  // The window's creation: the load handler, counted, then Sync.
  void TakeLoad();
  // A text offered as a whole grid (the caller has checked HandlerRunning): true when the grid
  // paste handler, counted, took it, and then Sync has run; false when it changed nothing.
  bool TakeGridPaste(std::string_view text);
  // The window's closing: Sync, then the closing handler, counted; true when it cancelled.
  bool TakeClosing();

 private:
  static std::int16_t Short(int n) { return static_cast<std::int16_t>(n); }
  static bool IsDigitChar(char c) { return c >= '1' && c <= '9'; }

  // The fast path of every digit write: a one-byte compare, and on a change the Change event.
  void WriteCellChar(int box, int index, char digit) {
    const auto slot = static_cast<std::size_t>(CellSlot(box, index));
    if (writeLog_ != nullptr) LogDigit(box, index, digit);
    if (digit_[slot] == digit) return;
    digit_[slot] = digit;
    ++cellGeneration_;
    // The search writes with no found marks and no handler that wants digits: one test.
    if (digitWatched_) {
      found_[slot] = false;
      if (changeOnDigit_) change_(changeContext_, Short(box), Short(index));
    }
  }
  void Changed(int box, int index) {
    ++cellGeneration_;
    if (change_ != nullptr) change_(changeContext_, Short(box), Short(index));
  }
  void Log(int box, int index, std::string_view text);
  // Out of line and by value, so that the digit need not be in memory on the unlogged path.
  void LogDigit(int box, int index, char digit);
  // cell = text, out of line: inlined into callers that write constant texts, GCC 12's -Wrestrict
  // reports a false overlap in std::string::assign at -O2 and above.
  static void StoreText(std::string& cell, std::string_view text);

  // A cell whose text is a single digit 1..9 holds it in digit_ (texts_ is then unused); any
  // other text, the empty one included, lives in texts_ with digit_ 0. The search writes only
  // digits, so its writes never touch a std::string.
  std::array<char, kCells> digit_{};
  std::array<std::string, kCells> texts_{};
  std::array<Colour, kCells> colours_{};
  std::array<bool, kCells> found_{};
  std::array<std::string, 2> labels_{};
  std::array<Control, kControls> tabOrder_{};  // position -> control
  std::vector<CellWrite>* writeLog_ = nullptr;
  ChangeHandler change_ = nullptr;
  void* changeContext_ = nullptr;
  bool changeOnDigit_ = false;  // a handler is set and digit writes need it
  bool digitWatched_ = false;   // changeOnDigit_, or some cell may carry a found mark
  ClosingHandler closing_;
  std::array<EventHandler, kButtons> clicks_{};
  EventHandler load_;
  GridPasteHandler gridPaste_;
  GridCopyHandler gridCopy_;
  // A text of one digit 0..9 whose value the number format cannot change.
  bool IsLoneDigit(std::string_view text) const {
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9' && loneDigitsPlain_;
  }

  NumberFormat format_;
  bool loneDigitsPlain_ = true;  // no digit in format_'s separator or signs
  std::uint64_t cellGeneration_ = 0;
  int handlers_ = 0;  // handlers running, nested inside their dialogs
};

}  // namespace quorvel
