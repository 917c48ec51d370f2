// SPDX-License-Identifier: MIT
// Win32WindowSystem driven through its real controls with real messages, under Wine: geometry at
// 96 and 192 dpi, Form_Load before the first show, the tab order, access keys, Enter and Space on
// buttons, Change for every edit a person makes and none for writes from the store, UTF-8/UTF-16
// round trips (long, non-BMP, malformed), the clipboard commands and the cells' context menu, the
// arrow keys, the hint ladder and Explain by their keys and the menu, closing by every way with
// the notice, labels, accessible names, message and input boxes, the text dialog, RepaintNow, and
// bad input reaching the entry check.
#include "win32_window_support.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/grids.h"
#include "ui/entry_check.h"
#include "ui/frm_main.h"
#include "ui/hints.h"
#include "win32/clipboard.h"
#include "win32/text.h"
#include "win32/text_dialog.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

using test::DialogAnswerer;
using test::Pump;
using test::Seen;
using test::TextOf;

// A started window with the program's window object, at `dpi`.
struct Program {
  // The members are built before this body runs, so the form already exists when Start runs. The
  // Pump then handles what Start left in the queue, and a test begins with an idle window.
  explicit Program(UINT dpi = 96) : ws(dpi) {
    ws.Start();
    Pump(ws);
  }
  // Declared before the form, which takes a reference to it: members are built in this order and
  // destroyed in reverse, so the form goes first while its window is still there. Swapping the two
  // lines would break both ends.
  Win32WindowSystem ws;
  frmMain form{ws};
};

// A started window whose events are recorded instead of handled by the window object.
struct Recorded {
  // Registers the recording handlers before Start, so that a Change or click raised during the
  // start is recorded too. The handlers hold this object's address, so a Recorded must stay where
  // it was built and must not be copied or moved.
  Recorded() {
    ws.SetChangeHandler(
        [](void* self, std::int16_t box, std::int16_t index) {
          // The text of the CellWrite is left empty, since the handler is told the address and not
          // the text. Tests that need the text read it back with ReadCellText.
          static_cast<Recorded*>(self)->changes.push_back({box, index, {}});
        },
        this);
    for (const ButtonLayout& layout : kButtonLayouts) {
      // The control is copied into the lambda under its own name, because the loop's `layout` is
      // gone by the time a click arrives; `this` leads to the shared list, which keeps the order
      // of clicks across buttons.
      ws.SetClickHandler(layout.control, [this, c = layout.control] { clicks.push_back(c); });
    }
    ws.Start();
    Pump(ws);
  }
  Win32WindowSystem ws{96};
  std::vector<CellWrite> changes;  // box and index of every Change
  std::vector<Control> clicks;
};

// Gives each test a COM apartment on its own thread, the one that owns the windows. Objects local
// to a test body are destroyed before TearDown, so the windows are gone when COM is closed.
class Win32Window : public testing::Test {
 protected:
  // The result is kept because CoInitializeEx has two successes: S_OK, and S_FALSE when the thread
  // was initialised already. Both need a matching CoUninitialize, while a failure such as
  // RPC_E_CHANGED_MODE must have none; SUCCEEDED in TearDown draws that line.
  void SetUp() override { com_ = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  void TearDown() override {
    if (SUCCEEDED(com_)) CoUninitialize();
  }

 private:
  // Starts as a failure, so that TearDown does not uninitialise COM unless SetUp has stored a
  // success.
  HRESULT com_ = E_FAIL;
};

// --- Geometry ---------------------------------------------------------------------------------

class Geometry : public Win32Window, public testing::WithParamInterface<UINT> {};

// Compares real pixel rectangles with a table written for 96 dpi. At 192 dpi the factor is 2, so
// the client area must be 1288 by 904 and cell (9, 8) must run from x = 720 to x = 802.
TEST_P(Geometry, LayoutInPixelsAtTheDpi) {
  const Program program(GetParam());
  const Win32WindowSystem& ws = program.ws;
  // A whole-number factor: 96 gives 1 and 192 gives 2. A dpi such as 144 would be cut to 1 here,
  // so a new value in the suite must be a multiple of 96 unless this arithmetic changes too.
  const int f = static_cast<int>(GetParam() / 96);
  EXPECT_EQ(ws.dpi(), GetParam());
  RECT client{};
  GetClientRect(ws.window(), &client);
  EXPECT_EQ(client.right, 644 * f);
  EXPECT_EQ(client.bottom, 452 * f);
  struct Expected {
    HWND control;
    RECT at;  // left, top, right, bottom at 96 dpi
  };
  const Expected table[] = {
      {ws.cellWindow(1, 0), {24, 40, 24 + 41, 40 + 25}},
      {ws.cellWindow(9, 8), {360, 248, 360 + 41, 248 + 25}},
      {ws.buttonWindow(Control::cmdLoad), {464, 328, 464 + 121, 328 + 73}},
      {ws.buttonWindow(Control::cmdDone), {352, 424, 352 + 65, 424 + 25}},
      {ws.labelWindow(Label::lblAnswer), {56, 288, 56 + 321, 288 + 41}},
      {ws.labelWindow(Label::lblMessage), {440, 72, 440 + 185, 72 + 209}},
  };
  for (const Expected& e : table) {
    const RECT r = test::ClientRectOf(e.control);
    EXPECT_EQ(r.left, e.at.left * f) << TextOf(e.control).size();
    EXPECT_EQ(r.top, e.at.top * f);
    EXPECT_EQ(r.right, e.at.right * f);
    EXPECT_EQ(r.bottom, e.at.bottom * f);
  }
  // "MS Sans Serif" 13.5 pt, bold in the cells: 18 px at 96 dpi.
  LOGFONTW font{};
  // WM_GETFONT returns the handle of the font the control is using. The control goes on using it,
  // so it is read here and not deleted.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ws.cellWindow(5, 4), WM_GETFONT, 0, 0)),
             sizeof font, &font);
  // A negative lfHeight asks for a character height, a positive one for a cell height that
  // includes internal leading, so the sign is part of the check. 13.5 pt is 13.5 * 96 / 72 = 18
  // px, and 36 px at 192 dpi.
  EXPECT_EQ(font.lfHeight, -18 * f);
  EXPECT_EQ(font.lfWeight, FW_BOLD);
  EXPECT_STREQ(font.lfFaceName, L"MS Sans Serif");
}

INSTANTIATE_TEST_SUITE_P(Dpi, Geometry, testing::Values(96u, 192u));

// --- Controls, Form_Load -----------------------------------------------------------------------

TEST_F(Win32Window, ControlsCarryTheirTextsAndStyles) {
  const Program program;
  const Win32WindowSystem& ws = program.ws;
  EXPECT_EQ(TextOf(ws.window()), Widen(kCaption));
  EXPECT_TRUE(IsWindowVisible(ws.window()));
  const LONG cell = GetWindowLongW(ws.cellWindow(3, 7), GWL_STYLE);
  EXPECT_TRUE(cell & WS_TABSTOP);
  EXPECT_EQ(cell & ES_CENTER, ES_CENTER);
  // No 30000-character default limit: a long text is taken whole.
  EXPECT_GE(SendMessageW(ws.cellWindow(3, 7), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  for (const ButtonLayout& layout : kButtonLayouts) {
    EXPECT_EQ(TextOf(ws.buttonWindow(layout.control)), Widen(layout.text));
    EXPECT_TRUE(GetWindowLongW(ws.buttonWindow(layout.control), GWL_STYLE) & WS_TABSTOP);
  }
  const LONG answer = GetWindowLongW(ws.labelWindow(Label::lblAnswer), GWL_STYLE);
  const LONG message = GetWindowLongW(ws.labelWindow(Label::lblMessage), GWL_STYLE);
  // The low bits of a static control's style are a type number, not separate flags. SS_LEFT is 0,
  // so it can't be found with a plain bit test: the type has to be masked out and compared.
  EXPECT_EQ(answer & SS_TYPEMASK, SS_CENTER);
  EXPECT_EQ(message & SS_TYPEMASK, SS_LEFT);
  for (const LONG label : {answer, message}) {
    // Without SS_NOPREFIX a static control would draw the character after an '&' underlined and
    // swallow the '&' itself.
    EXPECT_TRUE(label & SS_NOPREFIX);
    EXPECT_FALSE(label & WS_TABSTOP);
  }
  for (int box = 1; box <= 9; ++box) {
    for (int index = 0; index <= 8; ++index) EXPECT_EQ(TextOf(ws.cellWindow(box, index)), L"");
  }
}

TEST_F(Win32Window, FormLoadRunsBeforeTheFirstShow) {
  Win32WindowSystem ws(96);
  // Starts as true, the value that fails, so that a load handler which never runs is caught as
  // well as one that runs too late.
  bool visibleAtLoad = true;
  ws.SetLoadHandler([&] {
    // The handler runs inside Start. It records the visibility at that moment and then writes to
    // the store, which shows that texts written while the window is hidden are in the controls
    // once it is on screen.
    visibleAtLoad = IsWindowVisible(ws.window()) != FALSE;
    ws.WriteCellText(4, 4, "5");
    ws.WriteLabelText(Label::lblMessage, "A & B");
  });
  EXPECT_FALSE(IsWindowVisible(ws.window()));
  ws.Start();
  Pump(ws);
  EXPECT_FALSE(visibleAtLoad);
  EXPECT_TRUE(IsWindowVisible(ws.window()));
  EXPECT_EQ(TextOf(ws.cellWindow(4, 4)), L"5");
  EXPECT_EQ(TextOf(ws.labelWindow(Label::lblMessage)), L"A & B");
}

// --- Focus and keys ----------------------------------------------------------------------------

// The controls that take the focus, in the store's tab order.
std::vector<HWND> TabStops(const Win32WindowSystem& ws) {
  std::vector<HWND> stops;
  for (int position = 0; position < kControls; ++position) {
    const Control control = ws.ControlAtTabPosition(position);
    // The labels have places in the store's tab order but can't take the focus, so they are passed
    // over. The result is therefore shorter than kControls, and its indexes are not tab positions.
    if (control == Control::lblAnswer || control == Control::lblMessage) continue;
    // Numbers below kCells are cells, and the number is then the slot that BoxOfSlot and
    // IndexOfSlot split into box and index. With the labels passed over, a higher number is a
    // button.
    const int number = static_cast<int>(control);
    stops.push_back(number < kCells ? ws.cellWindow(BoxOfSlot(number), IndexOfSlot(number))
                                    : ws.buttonWindow(control));
  }
  return stops;
}

TEST_F(Win32Window, TabFollowsTheStoresOrder) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  std::vector<HWND> stops = TabStops(ws);
  ASSERT_EQ(stops.size(), static_cast<std::size_t>(kCells + kButtons));
  EXPECT_EQ(stops.front(), ws.cellWindow(1, 0));
  EXPECT_EQ(GetFocus(), stops.front());
  // Runs up to and including stops.size(): at the last step n % size is 0, which checks that Tab
  // on the last control wraps round to the first.
  for (std::size_t n = 1; n <= stops.size(); ++n) {
    test::PressKey(ws, GetFocus(), VK_TAB);
    // Fatal on purpose: the next Tab is sent to whichever control has the focus, so after one
    // wrong step the later ones would report nothing useful.
    ASSERT_EQ(GetFocus(), stops[n % stops.size()]) << n;
  }
  // A new order in the store reaches the window at its next Sync.
  ws.SetTabPosition(Control::cmdDone, 0);
  // With cmdDone at position 0 and this cell at 1, the old first cell is pushed back. Nothing is
  // expected of the real window until Sync, and the list of stops is read again after it.
  ws.SetTabPosition(CellControl(9, 8), 1);
  ws.Sync();
  stops = TabStops(ws);
  // Starting from the last stop, the next Tab must wrap to the new first control, so the two
  // presses check both moved controls.
  SetFocus(stops.back());
  test::PressKey(ws, GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), ws.buttonWindow(Control::cmdDone));
  test::PressKey(ws, GetFocus(), VK_TAB);
  EXPECT_EQ(GetFocus(), ws.cellWindow(9, 8));
  {
    // Shift counts as held only until the closing brace. PressKey pumps before it returns, so the
    // Tab has been handled by then, and later keys are not read as shifted.
    const test::HeldKeys shift{VK_SHIFT};
    test::PressKey(ws, GetFocus(), VK_TAB);
  }
  EXPECT_EQ(GetFocus(), ws.buttonWindow(Control::cmdDone));
}

// Gives each button one Alt+letter, one Enter and one Space and compares the whole list of clicks
// after each stage. As the list is never cleared, an extra click or one on a wrong button shows up
// too.
TEST_F(Win32Window, AccessKeysEnterAndSpacePressTheButtons) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  std::vector<Control> expected;
  for (const ButtonLayout& layout : kButtonLayouts) {
    const std::string_view text = layout.text;
    // The access key is the letter after '&' in the caption, in upper case because the virtual key
    // codes of letters are the codes of 'A' to 'Z'. Each caption must hold an '&': otherwise find
    // gives npos, npos + 1 wraps to 0, and the first letter would be taken.
    const auto key = static_cast<UINT>(std::toupper(text[text.find('&') + 1]));
    // Sent to a cell rather than to the button, since an access key has to work wherever the focus
    // is.
    test::PressAltKey(ws, ws.cellWindow(5, 5), key);
    expected.push_back(layout.control);
    EXPECT_EQ(window.clicks, expected) << text;
    SetFocus(ws.buttonWindow(layout.control));
    test::PressKey(ws, GetFocus(), VK_RETURN);
    test::PressKey(ws, GetFocus(), VK_SPACE);
    expected.insert(expected.end(), 2, layout.control);
    EXPECT_EQ(window.clicks, expected) << text;
  }
  // The labels have no access key, even with '&' in their text.
  ws.WriteLabelText(Label::lblMessage, "&Quiet");
  ws.Sync();
  SetFocus(ws.cellWindow(5, 5));
  // Windows' dialog handling answers a static control's access key by moving the focus to the
  // control after it. So the test looks at the focus as well as the clicks: both must be
  // unchanged.
  test::PressAltKey(ws, ws.cellWindow(5, 5), 'Q');
  EXPECT_EQ(window.clicks, expected);
  EXPECT_EQ(GetFocus(), ws.cellWindow(5, 5));
}

// A move in rows and columns counted from 0 to 8, not in boxes and indexes; BoxAt and IndexAt
// convert. At an edge the target equals the start.
struct ArrowCase {
  int row, col;
  UINT key;
  int toRow, toCol;
};

class ArrowKeys : public Win32Window, public testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowKeys, WalkTheGridAndSelectTheCellReached) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  const ArrowCase& c = GetParam();
  // The target needs a text, because in an empty cell "everything selected" and "nothing selected"
  // look alike. With "7" a full selection runs from 0 to 1.
  ws.WriteCellText(BoxAt(c.toRow, c.toCol), IndexAt(c.toRow, c.toCol), "7");
  ws.Sync();
  HWND from = ws.cellWindow(BoxAt(c.row, c.col), IndexAt(c.row, c.col));
  SetFocus(from);
  test::PressKey(ws, from, c.key);
  HWND to = ws.cellWindow(BoxAt(c.toRow, c.toCol), IndexAt(c.toRow, c.toCol));
  ASSERT_EQ(GetFocus(), to);
  if (to == from) return;  // at an edge the focus stays, and so does the caret
  DWORD start = 0;
  DWORD end = 0;
  // The two ends are fetched through pointers because the return value of EM_GETSEL packs them
  // into 16 bits each.
  SendMessageW(to, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 1u);
}

INSTANTIATE_TEST_SUITE_P(Grid, ArrowKeys,
                         testing::Values(ArrowCase{0, 0, VK_RIGHT, 0, 1},
                                         ArrowCase{0, 2, VK_RIGHT, 0, 3},  // across a box border
                                         ArrowCase{2, 4, VK_DOWN, 3, 4},
                                         ArrowCase{5, 6, VK_UP, 4, 6},
                                         ArrowCase{4, 3, VK_LEFT, 4, 2},
                                         ArrowCase{0, 0, VK_UP, 0, 0},  // edges: the focus stays
                                         ArrowCase{0, 0, VK_LEFT, 0, 0},
                                         ArrowCase{8, 8, VK_DOWN, 8, 8},
                                         ArrowCase{8, 8, VK_RIGHT, 8, 8}));

TEST_F(Win32Window, LeftAndRightPassThroughALongTextFirst) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  ws.WriteCellText(1, 1, "1.5");
  ws.Sync();
  HWND cell = ws.cellWindow(1, 1);
  SetFocus(cell);
  // The caret starts behind the last character of "1.5". Three presses of Left take it from 3 to
  // 2, 1 and 0 with the focus unmoved; only the fourth, pressed at 0, goes on to the neighbouring
  // cell.
  SendMessageW(cell, EM_SETSEL, 3, 3);
  for (int step = 0; step < 3; ++step) {
    test::PressKey(ws, cell, VK_LEFT);
    ASSERT_EQ(GetFocus(), cell) << step;
  }
  test::PressKey(ws, cell, VK_LEFT);
  EXPECT_EQ(GetFocus(), ws.cellWindow(1, 0));
  SetFocus(cell);
  // With the caret at 0 and text to its right, Right must move inside the cell. It is the
  // counterpart of the walk above, checked by one step.
  SendMessageW(cell, EM_SETSEL, 0, 0);
  test::PressKey(ws, cell, VK_RIGHT);
  EXPECT_EQ(GetFocus(), cell);
}

// --- Change ------------------------------------------------------------------------------------

// How a person changes the text of cell (2, 4).
struct EditCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture; what they need comes in
  // as arguments. The edit must be finished, messages pumped, when it returns, because the cell is
  // read straight afterwards.
  void (*edit)(Win32WindowSystem& ws, HWND cell);
  std::string expected;
};

void PutOnClipboard(std::string_view text) {
  // A fatal assertion leaves just the function it stands in. If the write fails, the test is
  // marked as failed but its caller carries on with the old clipboard.
  ASSERT_TRUE(WriteClipboardText(nullptr, text));
}

// Texts go in as UTF-16 and are expected as UTF-8. The last two cases guard the conversion: a
// surrogate pair comes as two WM_CHAR messages and must end as one four-byte character, while a
// low surrogate alone becomes U+FFFD, the bytes EF BF BD.
const EditCase kEdits[] = {
    {"Typed", [](Win32WindowSystem& ws, HWND cell) { test::TypeText(ws, cell, L"12"); }, "12"},
    {"CtrlV",
     [](Win32WindowSystem& ws, HWND cell) {
       PutOnClipboard("4.5");
       // 0x16 is the character that TranslateMessage makes of Ctrl+V, and an EDIT pastes when it
       // gets it as WM_CHAR. Sending it directly needs no held Ctrl key.
       test::TypeText(ws, cell, L"\x16");
     },
     "4.5"},
    {"ShiftInsert",
     [](Win32WindowSystem& ws, HWND cell) {
       PutOnClipboard("x");
       // Insert pastes only together with Shift, and Shift is looked up in the thread's key state
       // while the message is handled. The hold must therefore last until PressKey has pumped.
       const test::HeldKeys shift{VK_SHIFT};
       test::PressKey(ws, cell, VK_INSERT);
     },
     "x"},
    {"DeleteAfterSelectAll",
     [](Win32WindowSystem& ws, HWND cell) {
       test::TypeText(ws, cell, L"89");
       SendMessageW(cell, EM_SETSEL, 0, -1);
       test::PressKey(ws, cell, VK_DELETE);
     },
     ""},
    {"Backspace", [](Win32WindowSystem& ws, HWND cell) { test::TypeText(ws, cell, L"89\b"); }, "8"},
    {"Undo",
     [](Win32WindowSystem& ws, HWND cell) {
       test::TypeText(ws, cell, L"3");
       SendMessageW(cell, EM_SETSEL, 0, -1);
       // TRUE makes the replacement one that can be undone. The text goes from "3" to "6", and
       // Ctrl+Z must bring back "3"; with FALSE the EDIT would have no such step to take back.
       SendMessageW(cell, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"6"));
       test::TypeText(ws, cell, L"\x1A");  // Ctrl+Z
     },
     "3"},
    {"InputMethodResult",
     [](Win32WindowSystem& ws, HWND cell) {
       // What an IME hands the EDIT once composition ends.
       PostMessageW(cell, WM_IME_CHAR, 0x4E94, 1);
       // The message was only posted, so it must be run before the text is read. The single unit
       // 0x4E94 takes three bytes in UTF-8: its bits split into 0100, 111010 and 010100, which
       // gives E4 BA 94.
       Pump(ws);
     },
     "\xE4\xBA\x94"},
    {"NonBmpTyped",
     [](Win32WindowSystem& ws, HWND cell) { test::TypeText(ws, cell, L"\xD83D\xDE00"); },
     "\xF0\x9F\x98\x80"},
    {"LoneLowSurrogateTyped",
     [](Win32WindowSystem& ws, HWND cell) { test::TypeText(ws, cell, L"\xDC00"); }, "\xEF\xBF\xBD"},
};

class Edits : public Win32Window, public testing::WithParamInterface<EditCase> {};

TEST_P(Edits, ReachTheCellAsChange) {
  Recorded window;
  HWND cell = window.ws.cellWindow(2, 4);
  SetFocus(cell);
  GetParam().edit(window.ws, cell);
  EXPECT_EQ(window.ws.ReadCellText(2, 4), GetParam().expected);
  // Without this the loop below would pass on an empty list. The number of changes is left open,
  // since an edit such as typing "12" arrives in several steps; what counts is that each one names
  // this cell.
  ASSERT_FALSE(window.changes.empty());
  for (const CellWrite& change : window.changes) {
    EXPECT_EQ(change.box, 2);
    EXPECT_EQ(change.index, 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Person, Edits, testing::ValuesIn(kEdits),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(Win32Window, WritesFromTheStoreDoNotEcho) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  ws.WriteCellText(7, 2, "7");
  ws.WriteCellText(7, 3, "long text");
  ASSERT_EQ(window.changes.size(), 2u);  // the store's own Change, once per write
  // Sync brings the controls up to the store. Setting an EDIT's text makes it send EN_CHANGE just
  // as typing does, so the count checks that such notifications are not taken for a person's
  // edits.
  ws.Sync();
  ws.RepaintNow();
  Pump(ws);
  EXPECT_EQ(window.changes.size(), 2u);
  EXPECT_EQ(TextOf(ws.cellWindow(7, 2)), L"7");
  EXPECT_EQ(TextOf(ws.cellWindow(7, 3)), L"long text");
}

// --- Texts -------------------------------------------------------------------------------------

class Texts : public Win32Window, public testing::WithParamInterface<std::string> {};

// Checks both directions: from the store through Sync into a control, then from a control back to
// the store. The second goes through c_str(), which ends at the first NUL, so a parameter must not
// contain one.
TEST_P(Texts, RoundTripThroughACell) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  const std::string& text = GetParam();
  ws.WriteCellText(6, 6, text);
  ws.Sync();
  EXPECT_EQ(TextOf(ws.cellWindow(6, 6)), Widen(text));
  // The same text set in another cell as a person's edit (an input method's or a paste's
  // replacement of the selection).
  HWND cell = ws.cellWindow(6, 7);
  SendMessageW(cell, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  EXPECT_EQ(ws.ReadCellText(6, 7), text);
}

INSTANTIATE_TEST_SUITE_P(Utf8, Texts,
                         testing::Values(std::string("5"), std::string("\xC3\xA9"),  // é
                                         std::string("\xE6\x97\xA5\xE6\x9C\xAC"),    // 日本
                                         std::string("\xF0\x9F\x98\x80x\xF0\x9D\x84\x9E"),
                                         std::string("\xE2\x80\x8F"
                                                     "5"),  // right-to-left mark
                                         std::string("a&b"),
                                         // As long as a cell's EDIT holds whole; longer:
                                         // ALongTextIsEditedWhole.
                                         std::string(4000, '7')));

TEST_F(Win32Window, ALongTextIsEditedWhole) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  // More than a cell's EDIT holds: it shows the first part, and an edit there applies to the whole.
  std::string text = "12" + std::string(300000, ' ') + "\xF0\x9F\x98\x80";
  // The text has 300,004 UTF-16 units but 300,006 bytes, as the character at the end takes two
  // units and four bytes. Standing far beyond what the cell shows, it reveals whether an edit
  // loses or damages the hidden part.
  ws.WriteCellText(3, 3, text);
  ws.Sync();
  HWND cell = ws.cellWindow(3, 3);
  EXPECT_LT(TextOf(cell).size(), 10000u);
  EXPECT_EQ(TextOf(cell).substr(0, 3), L"12 ");
  // Selects the single character '2', so the typed 'x' must turn "12" into "1x". The expected text
  // gets the same change at index 1 and stays as it was everywhere else.
  SendMessageW(cell, EM_SETSEL, 1, 2);
  test::TypeText(ws, cell, L"x");
  text[1] = 'x';
  EXPECT_EQ(ws.ReadCellText(3, 3), text);
}

// --- Clipboard and menu ------------------------------------------------------------------------

TEST_F(Win32Window, CopyGridFromAnywhere) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  grids::Enter(ws, grids::kBuiltinPuzzles[2]);
  ws.Sync();
  // Puts a known other text there first, so a copy that did nothing can't pass because of an
  // earlier test's clipboard.
  PutOnClipboard("nothing");
  SetFocus(ws.buttonWindow(Control::cmdPrint));
  {
    const test::HeldKeys keys{VK_CONTROL, VK_SHIFT};
    test::PressKey(ws, GetFocus(), 'C');
  }
  EXPECT_EQ(ReadClipboardText(nullptr), std::string(grids::kBuiltinPuzzles[2]));
}

// Opens the cell's context menu from the keyboard and chooses the entry of the access key.
void ChooseFromCellMenu(Win32WindowSystem& ws, DialogAnswerer& answerer, HWND cell, wchar_t key) {
  // Set before the menu opens, because the answerer reads it from its own thread once it sees the
  // menu, while this thread is still inside the menu's modal loop.
  answerer.menuKey = key;
  // Coordinates of -1, -1 are what Windows sends when the menu is asked for by keyboard.
  // SendMessage comes back after the window has handled the request; the Pump then runs whatever
  // the choice left in the queue.
  SendMessageW(cell, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(cell), MAKELPARAM(-1, -1));
  Pump(ws);
}

enum class Way { CtrlV, ShiftInsert, CtrlShiftV, CtrlShiftVOnButton, MenuPaste, MenuPasteGrid };

class PasteGrid : public Win32Window, public testing::WithParamInterface<Way> {
 protected:
  // Carries out one paste, aimed at cell (5, 1) where a cell is involved. The two tests below
  // share it and differ in what is on the clipboard, so each way is tried with a whole grid and
  // with an ordinary text.
  static void Paste(Win32WindowSystem& ws, DialogAnswerer& answerer, Way way) {
    HWND cell = ws.cellWindow(5, 1);
    SetFocus(way == Way::CtrlShiftVOnButton ? ws.buttonWindow(Control::cmdSolve) : cell);
    switch (way) {
      case Way::CtrlV:
        test::TypeText(ws, cell, L"\x16");
        break;
      case Way::ShiftInsert: {
        const test::HeldKeys shift{VK_SHIFT};
        test::PressKey(ws, cell, VK_INSERT);
        break;
      }
      case Way::CtrlShiftV:
      case Way::CtrlShiftVOnButton: {
        const test::HeldKeys keys{VK_CONTROL, VK_SHIFT};
        // Sent to the control with the focus, not to the cell, so that the same lines serve both
        // the cell and the button case.
        test::PressKey(ws, GetFocus(), 'V');
        break;
      }
      case Way::MenuPaste:
      case Way::MenuPasteGrid:
        ChooseFromCellMenu(ws, answerer, cell, way == Way::MenuPaste ? L'p' : L'g');
        break;
    }
  }
};

TEST_P(PasteGrid, AWholeGridFillsTheGrid) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  // Fills a cell in advance that the pasted grid sets to 9, so the test shows that old entries are
  // replaced and not kept.
  ws.WriteCellText(9, 9 - 1, "3");
  ws.Sync();
  PutOnClipboard(
      "53..7....\n6..195...\n.98....6.\n8...6...3\n4..8.3..1\n7...2...6\n.6....28.\n"
      "...419..5\n....8..79\n");
  Paste(ws, answerer, GetParam());
  // Read gives 81 characters row by row, with '.' for an empty cell and without the line ends of
  // the pasted text. The same result is expected of a plain paste, so a whole grid is recognised
  // even without the grid command.
  EXPECT_EQ(grids::Read(ws),
            "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  EXPECT_EQ(TextOf(ws.cellWindow(1, 0)), L"5");
  EXPECT_EQ(TextOf(ws.cellWindow(9, 8)), L"9");
  EXPECT_EQ(GetFocus(), ws.cellWindow(1, 0));
  EXPECT_TRUE(answerer.Messages().empty());
}

TEST_P(PasteGrid, OtherTextIsAnEditOrAMessage) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  ws.WriteCellText(1, 0, "4");
  ws.Sync();
  PutOnClipboard("7");
  Paste(ws, answerer, GetParam());
  // "7" is no grid, so the ways part here. The grid commands must answer with a message and change
  // nothing; the plain pastes must put the text into the cell quietly. Either way the earlier
  // entry in cell (1, 0) stays.
  const bool gridCommand = GetParam() == Way::CtrlShiftV || GetParam() == Way::CtrlShiftVOnButton ||
                           GetParam() == Way::MenuPasteGrid;
  if (gridCommand) {
    ASSERT_EQ(answerer.Messages(), std::vector<std::wstring>{Widen(kNoGridMessage)});
    EXPECT_EQ(answerer.seen().back().title, Widen(kProgramTitle));
    EXPECT_EQ(ws.ReadCellText(5, 1), "");
  } else {
    EXPECT_TRUE(answerer.Messages().empty());
    EXPECT_EQ(ws.ReadCellText(5, 1), "7");
  }
  EXPECT_EQ(ws.ReadCellText(1, 0), "4");
}

INSTANTIATE_TEST_SUITE_P(Ways, PasteGrid,
                         testing::Values(Way::CtrlV, Way::ShiftInsert, Way::CtrlShiftV,
                                         Way::CtrlShiftVOnButton, Way::MenuPaste,
                                         Way::MenuPasteGrid));

TEST_F(Win32Window, ContextMenuOffersTheEditEntriesAndTheGridCommands) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  grids::Enter(ws, grids::kBuiltinSolutions[0]);
  ws.Sync();
  answerer.menuKey = L'o';  // Copy Grid
  HWND cell = ws.cellWindow(3, 3);
  // A position on the screen, as a right click gives, where ChooseFromCellMenu asks as the
  // keyboard does. Both forms are covered between the tests.
  SendMessageW(cell, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(cell), MAKELPARAM(30, 30));
  Pump(ws);
  ASSERT_EQ(answerer.seen().size(), 1u);
  EXPECT_EQ(answerer.seen()[0].kind, Seen::Kind::Menu);
  EXPECT_EQ(answerer.seen()[0].entries,
            (std::vector<std::wstring>{L"Undo", L"Cut", L"Copy", L"Paste", L"Delete", L"Select All",
                                       L"Paste Grid", L"Copy Grid", L"Hint", L"Explain..."}));
  EXPECT_EQ(ReadClipboardText(nullptr), std::string(grids::kBuiltinSolutions[0]));
}

// --- Hints and Explain -------------------------------------------------------------------------

// The cell at a grid position (row by row).
HWND GridCell(const Win32WindowSystem& ws, int cell) {
  // Cells are numbered from 0 to 80. Cell 46 is row 46 / 9 = 5 and column 46 % 9 = 1, counted from
  // 0, which is box 4, index 7.
  return ws.cellWindow(BoxAt(cell / 9, cell % 9), IndexAt(cell / 9, cell % 9));
}

// How a hint command is given: its key in a cell or on a button, or the cell's context menu.
enum class Command { KeyInCell, KeyOnButton, Menu };

class HintCommands : public Win32Window, public testing::WithParamInterface<Command> {
 protected:
  // Gives Hint (`explain` false) or Explain from the cell, the way the parameter says.
  void Give(Win32WindowSystem& ws, DialogAnswerer& answerer, bool explain, HWND cell) const {
    switch (GetParam()) {
      case Command::KeyInCell:
      case Command::KeyOnButton: {
        // On a button the `cell` argument plays no part, yet the tests expect the same results, so
        // a hint must not depend on which cell has the focus.
        SetFocus(GetParam() == Command::KeyInCell ? cell : ws.buttonWindow(Control::cmdSolve));
        const test::HeldKeys control{VK_CONTROL};
        test::PressKey(ws, GetFocus(), explain ? 'E' : 'H');
        break;
      }
      case Command::Menu:
        ChooseFromCellMenu(ws, answerer, cell, explain ? L'e' : L'h');
        break;
    }
  }
};

// Gives the hint command three times and compares each answer with HintFor's rung 1, 2 and 3 for
// the same grid. The first two rungs leave the cells' texts alone, so the starting grid serves for
// all three; the third places a digit.
TEST_P(HintCommands, LadderNamesMarksAndPlaces) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  const std::string_view puzzle = grids::kBuiltinPuzzles[0];
  grids::Enter(ws, puzzle);
  ws.Sync();
  const Grid grid = grids::ToGrid(puzzle);
  HWND message = ws.labelWindow(Label::lblMessage);
  constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
  constexpr COLORREF kLight = RGB(0xFF, 0xF0, 0xB0);

  Give(ws, answerer, false, GridCell(ws, 1));
  EXPECT_EQ(TextOf(message), Widen(HintFor(grid, 1).message));

  const HintRung second = HintFor(grid, 2);
  // The focus is used as a cell number below, so it must not be negative, and with no marked cells
  // the colour checks would prove nothing about marking.
  ASSERT_TRUE(second.focus >= 0 && !second.marked.empty());
  Give(ws, answerer, false, GridCell(ws, 1));
  EXPECT_EQ(TextOf(message), Widen(second.message));
  EXPECT_EQ(GetFocus(), GridCell(ws, second.focus));
  // Goes through all the cells, since a mark on a wrong cell is as much a failure as a missing
  // one. The brush must match the background, or the space around the characters would be painted
  // in another colour.
  for (int cell = 0; cell < kCells; ++cell) {
    const bool marked = std::ranges::find(second.marked, cell) != second.marked.end();
    const test::CellPaint paint = test::CellPaintOf(ws, GridCell(ws, cell));
    EXPECT_EQ(paint.background, marked ? kLight : kWhite) << cell;
    EXPECT_EQ(paint.brush, paint.background) << cell;
    EXPECT_EQ(paint.text, RGB(0, 0, 0)) << cell;
  }

  const HintRung third = HintFor(grid, 3);
  Give(ws, answerer, false, GridCell(ws, second.focus));
  EXPECT_EQ(TextOf(message), Widen(third.message));
  EXPECT_EQ(TextOf(GridCell(ws, third.placeCell)), std::to_wstring(third.placeDigit));
  // Checks the store besides the control: the digit becomes its character by adding '0', so 5
  // gives '5'.
  EXPECT_EQ(grids::Read(ws)[static_cast<std::size_t>(third.placeCell)],
            static_cast<char>('0' + third.placeDigit));
  // The placement changed the cells: every mark went with it.
  for (const std::uint8_t cell : second.marked) {
    // Printed as int because a std::uint8_t goes to a stream as a character, which would make the
    // failure message unreadable.
    EXPECT_EQ(test::CellPaintOf(ws, GridCell(ws, cell)).background, kWhite) << int{cell};
  }
  EXPECT_TRUE(answerer.Messages().empty());
}

TEST_P(HintCommands, ExplainShowsThePathInATextDialog) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  const std::string_view puzzle = grids::kBuiltinPuzzles[0];
  grids::Enter(ws, puzzle);
  ws.Sync();
  // An edit while the dialog is open, which the window drops: the dialog counts as a handler.
  HWND empty = GridCell(ws, 0);
  // Runs on the answerer's thread, so the character is sent across to the window's thread, which
  // takes it inside the dialog's modal loop. The handle is captured by value.
  answerer.whileOpen = [empty](HWND box) {
    if (FindWindowExW(box, nullptr, L"Edit", nullptr) != nullptr)  // not while the menu is open
      SendMessageW(empty, WM_CHAR, '5', 1);
  };
  Give(ws, answerer, true, GridCell(ws, 1));
  std::vector<Seen> texts = answerer.seen();
  // When the command comes from the context menu, the answerer has also recorded that menu. Only
  // the text dialogs are kept, so one count fits each way of giving the command.
  std::erase_if(texts, [](const Seen& box) { return box.kind != Seen::Kind::Text; });
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].title, Widen(kExplainTitle));
  EXPECT_EQ(texts[0].text, WithCrLf(Widen(ExplainText(grids::ToGrid(puzzle)))));
  EXPECT_TRUE(texts[0].closedByKey);
  EXPECT_EQ(grids::Read(ws), std::string(puzzle));
  EXPECT_EQ(TextOf(empty), L"");
}

INSTANTIATE_TEST_SUITE_P(Ways, HintCommands,
                         testing::Values(Command::KeyInCell, Command::KeyOnButton, Command::Menu));

TEST_F(Win32Window, HintKeysLeaveTheCellsText) {
  // A cell's EDIT takes Ctrl+H as a backspace: the window's hint comes instead, and with another
  // modifier (no hint key) nothing at all.
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  HWND cell = ws.cellWindow(5, 4);
  SetFocus(cell);
  test::TypeText(ws, cell, L"7");
  {
    const test::HeldKeys control{VK_CONTROL};
    // With Ctrl held, TranslateMessage would turn this key into character 8, a backspace, and the
    // EDIT would delete the "7". The text stays only if the key is taken before it is translated.
    test::PressKey(ws, cell, 'H');
  }
  EXPECT_EQ(TextOf(cell), L"7");
  EXPECT_EQ(TextOf(ws.labelWindow(Label::lblMessage)),
            Widen(HintFor(grids::ToGrid(grids::Read(ws)), 1).message));
  {
    const test::HeldKeys keys{VK_CONTROL, VK_SHIFT};
    test::PressKey(ws, cell, 'H');
    test::PressKey(ws, cell, 'E');
  }
  EXPECT_EQ(TextOf(cell), L"7");
  EXPECT_EQ(ws.ReadCellText(5, 4), "7");
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // After typing "7" the caret stands at 1. Checking it as well as the text shows that the keys
  // neither moved the caret nor selected anything.
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 1u);
  EXPECT_TRUE(answerer.seen().empty());
}

// --- Closing -----------------------------------------------------------------------------------

enum class Close { Done, AltD, CloseBox, SystemMenu, AltF4, CloseWindow };

class Closing : public Win32Window, public testing::WithParamInterface<Close> {};

// However the closing is asked for, the result must be the same: one notice with a single button,
// then a closed window. Some ways act at once and others post a message, so the Pump after the
// switch completes them all.
TEST_P(Closing, ShowsTheNoticeOnceAndEnds) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  switch (GetParam()) {
    case Close::Done:
      SendMessageW(ws.buttonWindow(Control::cmdDone), BM_CLICK, 0, 0);
      break;
    case Close::AltD:
      test::PressAltKey(ws, ws.cellWindow(1, 0), 'D');
      break;
    case Close::CloseBox:
      PostMessageW(ws.window(), WM_CLOSE, 0, 0);
      break;
    case Close::SystemMenu:
      PostMessageW(ws.window(), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case Close::AltF4:
      test::PressAltKey(ws, ws.cellWindow(4, 4), VK_F4);
      break;
    case Close::CloseWindow:
      ws.CloseWindow();
      break;
  }
  Pump(ws);
  EXPECT_FALSE(ws.IsOpen());
  ASSERT_EQ(answerer.Messages(), std::vector<std::wstring>{Widen(kClosingNotice)});
  EXPECT_EQ(answerer.seen()[0].title, Widen(kProgramTitle));
  EXPECT_EQ(answerer.seen()[0].buttons, 1);
  // Operations on the closed window do nothing.
  ws.RepaintNow();
  // A second close must return without the notice; the count of messages, still 1, shows it.
  ws.CloseWindow();
  EXPECT_EQ(answerer.Messages().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing,
                         testing::Values(Close::Done, Close::AltD, Close::CloseBox,
                                         Close::SystemMenu, Close::AltF4, Close::CloseWindow));

// --- Dialogs and painting ----------------------------------------------------------------------

TEST_F(Win32Window, MessageBoxHasOkOnlyAndTheProgramsTitleByDefault) {
  Recorded window;
  DialogAnswerer answerer;
  // ShowMessage returns after the answerer has pressed OK, so the two boxes come one after the
  // other and are recorded in that order.
  window.ws.ShowMessage("Plain", std::nullopt);
  window.ws.ShowMessage("Titled \xE2\x9C\x93", "Error");
  const std::vector<Seen> seen = answerer.seen();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].text, L"Plain");
  EXPECT_EQ(seen[0].title, Widen(kProgramTitle));
  EXPECT_EQ(seen[1].text, L"Titled \x2713");
  EXPECT_EQ(seen[1].title, L"Error");
  for (const Seen& box : seen) EXPECT_EQ(box.buttons, 1);
}

TEST_F(Win32Window, InputBoxGivesTheTypedTextOrEmptyOnCancel) {
  Recorded window;
  DialogAnswerer answerer;
  answerer.inputAnswer = L"3 \x00E9";
  EXPECT_EQ(window.ws.InputBox("Puzzle number?", "Load"), "3 \xC3\xA9");
  // With no answer prepared the answerer presses Cancel, and the caller then gets an empty string.
  answerer.inputAnswer.reset();
  EXPECT_EQ(window.ws.InputBox("Puzzle number?", "Load"), "");
  ASSERT_EQ(answerer.seen().size(), 2u);
  EXPECT_EQ(answerer.seen()[0].kind, Seen::Kind::Input);
  EXPECT_EQ(answerer.seen()[0].title, L"Load");
}

TEST_F(Win32Window, RepaintNowPaintsAtOnce) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  ws.WriteLabelText(Label::lblAnswer, "Please wait");
  InvalidateRect(ws.window(), nullptr, TRUE);
  // No messages are pumped between the invalidation and the checks, so the painting has to happen
  // inside this call and not at some later WM_PAINT.
  ws.RepaintNow();
  EXPECT_EQ(TextOf(ws.labelWindow(Label::lblAnswer)), L"Please wait");
  // GetUpdateRect returns zero when nothing is waiting to be painted. The label is asked
  // separately because a child window has an update region of its own.
  EXPECT_FALSE(GetUpdateRect(ws.window(), nullptr, FALSE));
  EXPECT_FALSE(GetUpdateRect(ws.labelWindow(Label::lblAnswer), nullptr, FALSE));
}

TEST_F(Win32Window, EditsWhileAHandlerWaitsInADialogAreDropped) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  HWND other = ws.cellWindow(2, 0);
  // Typing 'x' makes the window's handler show a message. While that box is open, this sends '7'
  // to another cell, which would be an ordinary entry at any other time; it must reach neither the
  // store nor the control.
  answerer.whileOpen = [other](HWND /*box*/) { SendMessageW(other, WM_CHAR, '7', 1); };
  test::TypeText(ws, ws.cellWindow(1, 0), L"x");
  EXPECT_EQ(answerer.Messages(), std::vector<std::wstring>{Widen(kNotValidMessage)});
  EXPECT_EQ(ws.ReadCellText(2, 0), "");
  EXPECT_EQ(TextOf(other), L"");
  EXPECT_EQ(TextOf(ws.cellWindow(1, 0)), L"");
}

// The key that closes the text dialog.
class TextDialog : public Win32Window, public testing::WithParamInterface<UINT> {};

TEST_P(TextDialog, ShowsTheLinesReadOnlyToSelectAndCopy) {
  Recorded window;
  DialogAnswerer answerer;
  answerer.closeKey = GetParam();
  PutOnClipboard("before");
  // The box is still open here, so the select and copy keys act on the live edit box. The
  // clipboard held "before", so the final comparison can succeed only if the copy took place.
  answerer.whileOpen = [](HWND box) {
    HWND edit = FindWindowExW(box, nullptr, L"Edit", nullptr);
    SendMessageW(edit, WM_CHAR, 0x01, 1);  // Ctrl+A
    SendMessageW(edit, WM_CHAR, 0x03, 1);  // Ctrl+C
  };
  // Each kind of line end, and a text longer than a message box would show.
  std::string text = "1. One\n2. Two \xC3\xA9\r\n\rEnd";
  // Adds 200 lines, each started by "\n"; the first of these line ends is the last one in the 25
  // characters compared below.
  for (int line = 0; line < 200; ++line) text += "\nline " + std::to_string(line);
  window.ws.ShowText("Explain \xE2\x9C\x93", text);
  const std::vector<Seen> seen = answerer.seen();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, Seen::Kind::Text);
  EXPECT_EQ(seen[0].title, L"Explain \x2713");
  const std::wstring lines = seen[0].text;
  // The 25 units are 8 for "1. One" and its line end, 10 for the second line, 2 for the empty line
  // and 5 for "End". A lone "\n" and a lone "\r" each become "\r\n", while a "\r\n" stays one line
  // end and is not doubled.
  EXPECT_EQ(lines.substr(0, 25), L"1. One\r\n2. Two \xE9\r\n\r\nEnd\r\n");
  EXPECT_EQ(lines.size(), WithCrLf(Widen(text)).size());
  EXPECT_EQ(seen[0].buttons, 1);
  for (const LONG style : {ES_MULTILINE, ES_READONLY, WS_VSCROLL}) {
    EXPECT_EQ(seen[0].textStyle & style, style);
  }
  // If the key had not worked, the answerer would have pressed OK after its wait and the dialog
  // would have closed all the same; this flag tells the two apart.
  EXPECT_TRUE(seen[0].closedByKey);
  EXPECT_EQ(ReadClipboardText(nullptr), Narrow(lines));
}

INSTANTIATE_TEST_SUITE_P(Keys, TextDialog, testing::Values(UINT{VK_RETURN}, UINT{VK_ESCAPE}));

// --- Labels and accessibility ------------------------------------------------------------------

TEST_F(Win32Window, LabelsShowTheirTextAndAreNamedByIt) {
  Recorded window;
  Win32WindowSystem& ws = window.ws;
  HWND answer = ws.labelWindow(Label::lblAnswer);
  ws.WriteLabelText(Label::lblAnswer, "Solution Found");
  ws.Sync();
  EXPECT_EQ(TextOf(answer), L"Solution Found");
  EXPECT_EQ(test::AccessibleName(answer), L"Solution Found");
  ws.WriteLabelText(Label::lblAnswer, "");
  ws.Sync();
  EXPECT_EQ(TextOf(answer), L"");
  // While empty, the label is named by its role: an annotation of its own.
  if (test::AccessibleName(ws.cellWindow(1, 0)) != L"Box 1, cell 0") {
    // A cell's name comes from an annotation, so it serves as a probe: if it is missing, the
    // label's name for its empty state can't be there either. The checks above need no annotation
    // and have already run.
    GTEST_SKIP() << "this system ignores IAccPropServices annotations (Wine)";
  }
  EXPECT_EQ(test::AccessibleName(answer), L"Answer");
}

TEST_F(Win32Window, CellsAreNamedAndDescribedFoundBySolveAndHint) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  HWND cell = ws.cellWindow(4, 7);
  if (test::AccessibleName(cell) != L"Box 4, cell 7") {
    GTEST_SKIP() << "this system ignores IAccPropServices annotations (Wine)";
  }
  // The description counts rows and columns from 1. Box 4 covers rows 4 to 6 and columns 1 to 3,
  // and index 7 is the second cell of its third row.
  EXPECT_EQ(test::AccessibleDescription(cell), L"Row 6, column 2");
  grids::Enter(ws, grids::kBuiltinPuzzles[0]);
  program.form.cmdSolve_Click();
  ws.Sync();
  EXPECT_EQ(test::AccessibleDescription(cell), L"Row 6, column 2, found by Solve");
  // A person's edit ends the cell's standing as one that Solve found, and the description must
  // follow without a Sync.
  test::TypeText(ws, cell, L"\b");
  EXPECT_EQ(test::AccessibleDescription(cell), L"Row 6, column 2");
  // While the hint on show uses a cell, its description says so.
  const HintRung second = HintFor(grids::ToGrid(grids::Read(ws)), 2);
  ASSERT_FALSE(second.marked.empty());
  HWND marked = GridCell(ws, second.marked.front());
  // Taken before the hint, since the description may already end in ", found by Solve"; the hint's
  // words must be added to whatever is there.
  const std::wstring plain = *test::AccessibleDescription(marked);
  // Called twice because the first rung only gives a message; the second is the one that marks
  // cells.
  program.form.GiveHint();
  program.form.GiveHint();
  ws.Sync();
  EXPECT_EQ(test::AccessibleDescription(marked), plain + L", hint");
}

// --- Bad input ---------------------------------------------------------------------------------

struct BadInput {
  const char* name;
  std::wstring typed;
  // Views, not copies: they must refer to constants that outlive the test run. The list gives the
  // expected messages in order, and an empty list means that the entry is accepted quietly.
  std::vector<std::string_view> messages;
  std::wstring shown;  // the cell's text when no message came
};

class Entry : public Win32Window, public testing::WithParamInterface<BadInput> {};

TEST_P(Entry, GetsAClearMessageOrAnOrdinaryCellEntry) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  HWND cell = ws.cellWindow(8, 3);
  SetFocus(cell);
  test::TypeText(ws, cell, GetParam().typed);
  std::vector<std::wstring> expected;
  for (const std::string_view message : GetParam().messages) expected.push_back(Widen(message));
  EXPECT_EQ(answerer.Messages(), expected);
  // After a message both the store and the control must be empty, so a refused text can't linger
  // in one of them; without a message the control must show the expected text.
  if (expected.empty()) {
    EXPECT_EQ(TextOf(cell), GetParam().shown);
  } else {
    EXPECT_EQ(ws.ReadCellText(8, 3), "");
    EXPECT_EQ(TextOf(cell), L"");
  }
  EXPECT_TRUE(ws.IsOpen());
}

// A surrogate pair counts as one character and gives one message, but a high surrogate followed by
// 'x' gives two. The NUL case is built by length because a literal would end at the NUL and type
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, Entry,
    testing::Values(BadInput{"Digit", L"5", {}, L"5"},
                    BadInput{"Letter", L"x", {kNotValidMessage}, {}},
                    BadInput{"OutOfRange", L"0", {kOutOfRangeMessage}, {}},
                    BadInput{"RightToLeftMark", L"\x200F", {kNotValidMessage}, {}},
                    BadInput{"LoneLowSurrogate", L"\xDC00", {kNotValidMessage}, {}},
                    BadInput{
                        "LoneHighSurrogate", L"\xD800x", {kNotValidMessage, kNotValidMessage}, {}},
                    BadInput{"NonBmp", L"\xD83D\xDE00", {kNotValidMessage}, {}},
                    BadInput{"Nul", std::wstring(1, L'\0'), {}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Win32Window, AMegabytePasteIsJudgedWhole) {
  Program program;
  Win32WindowSystem& ws = program.ws;
  DialogAnswerer answerer;
  std::string big(1 << 20, '9');
  // The one bad character stands at 524,288 of 1,048,576, far from both ends. A check that looked
  // only at the part a cell can hold would see nothing but nines.
  big[big.size() / 2] = 'x';
  PutOnClipboard(big);
  HWND cell = ws.cellWindow(2, 2);
  SetFocus(cell);
  test::TypeText(ws, cell, L"\x16");
  EXPECT_EQ(answerer.Messages(), std::vector<std::wstring>{Widen(kNotValidMessage)});
  EXPECT_EQ(ws.ReadCellText(2, 2), "");
  EXPECT_EQ(ReadClipboardText(nullptr), big);  // the clipboard keeps it
}

}  // namespace
}  // namespace quorvel
