// SPDX-License-Identifier: MIT
// RunInputBox driven with real messages: an owner window answers the dialog's WM_ENTERIDLE by
// looking at the dialog once and then typing (WM_CHAR), pasting (EM_REPLACESEL) and closing it
// as a person would (Enter, Escape, a click on OK or Cancel, the close box).
#include "win32/input_box.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "win32/text.h"

namespace quorvel {
namespace {

using namespace std::string_view_literals;

enum class Finish { kEnter, kClickOk, kEscape, kClickCancel, kCloseBox };

// A control's rectangle in its dialog's client coordinates.
RECT ClientRectOf(HWND dialog, HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// What the dialog showed when it first went idle.
struct Seen {
  bool shown = false;
  bool edit_has_focus = false;
  bool ok_is_default = false;
  std::wstring title;
  std::wstring prompt;
  LONG_PTR prompt_style = 0;
  LOGFONTW edit_font{};
  RECT client{}, prompt_rect{}, ok{}, cancel{}, edit{};
};

// The owner window of the dialog under test, and what it does when the dialog goes idle.
class Driver {
 public:
  Driver() {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = &Driver::Proc;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"QuorvelInputBoxTestOwner";
    RegisterClassW(&window_class);  // fails harmlessly when an earlier test registered it
    owner_ = CreateWindowExW(0, window_class.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW, 0, 0,
                             200, 100, nullptr, nullptr, window_class.hInstance, nullptr);
    SetWindowLongPtrW(owner_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Should the dialog never close, end it rather than hang the test.
    SetTimer(owner_, 1, 20000, nullptr);
  }
  ~Driver() { DestroyWindow(owner_); }
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  std::wstring typed;
  std::wstring pasted;
  Finish finish = Finish::kEnter;
  Seen seen;
  bool timed_out = false;

  std::string Run(std::string_view prompt, std::string_view title, UINT dpi) {
    return RunInputBox(owner_, prompt, title, dpi);
  }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<Driver*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_ENTERIDLE && wparam == MSGF_DIALOGBOX)
      self->OnIdle(reinterpret_cast<HWND>(lparam));
    if (self && message == WM_TIMER) {
      self->timed_out = true;
      if (self->dialog_) EndDialog(self->dialog_, IDCANCEL);
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  void OnIdle(HWND dialog) {
    if (dialog_) return;  // acted already; the messages posted then are on their way
    dialog_ = dialog;
    HWND edit = FindWindowExW(dialog, nullptr, L"Edit", nullptr);
    HWND prompt = FindWindowExW(dialog, nullptr, L"Static", nullptr);
    seen.shown = IsWindowVisible(dialog) != FALSE;
    seen.edit_has_focus = edit && GetFocus() == edit;
    const auto def_id = static_cast<DWORD>(SendMessageW(dialog, DM_GETDEFID, 0, 0));
    seen.ok_is_default = HIWORD(def_id) == DC_HASDEFID && LOWORD(def_id) == IDOK;
    seen.title = TextOf(dialog);
    seen.prompt = TextOf(prompt);
    seen.prompt_style = GetWindowLongPtrW(prompt, GWL_STYLE);
    auto font = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
    GetObjectW(font, sizeof seen.edit_font, &seen.edit_font);
    GetClientRect(dialog, &seen.client);
    seen.prompt_rect = ClientRectOf(dialog, prompt);
    seen.ok = ClientRectOf(dialog, GetDlgItem(dialog, IDOK));
    seen.cancel = ClientRectOf(dialog, GetDlgItem(dialog, IDCANCEL));
    seen.edit = ClientRectOf(dialog, edit);

    for (const wchar_t unit : typed) PostMessageW(edit, WM_CHAR, unit, 1);
    if (!pasted.empty())
      SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
    switch (finish) {
      case Finish::kEnter:
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        break;
      case Finish::kEscape:
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
        break;
      case Finish::kClickOk:
        PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
        break;
      case Finish::kClickCancel:
        PostMessageW(GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
        break;
      case Finish::kCloseBox:
        PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    }
  }

  HWND owner_ = nullptr;
  HWND dialog_ = nullptr;
};

struct AnswerCase {
  const char* name;
  std::wstring typed;
  std::wstring pasted;
  Finish finish;
  std::string answer;
};

class InputBoxAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(InputBoxAnswer, GivesTypedTextOnOkAndNothingOtherwise) {
  const AnswerCase& c = GetParam();
  Driver driver;
  driver.typed = c.typed;
  driver.pasted = c.pasted;
  driver.finish = c.finish;
  const std::string answer =
      driver.Run("Enter a puzzle (81 digits, 0 for an empty cell):", "Load \xF0\x9F\x98\x80", 96);
  ASSERT_FALSE(driver.timed_out);
  EXPECT_EQ(answer, c.answer);
  EXPECT_TRUE(driver.seen.shown);
  EXPECT_TRUE(driver.seen.edit_has_focus);
  EXPECT_EQ(driver.seen.title, L"Load \xD83D\xDE00");
  EXPECT_EQ(driver.seen.prompt, L"Enter a puzzle (81 digits, 0 for an empty cell):");
}

// Longer than an edit control's default limit (32767 units), with non-BMP characters in it.
std::wstring LongAnswer() {
  std::wstring text;
  while (text.size() < 70000) text += L"12345678\xD83D\xDE00";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InputBoxAnswer,
    testing::Values(AnswerCase{"EnterGivesTyped", L"4 5", L"", Finish::kEnter, "4 5"},
                    AnswerCase{"ClickOkGivesTyped", L"12", L"", Finish::kClickOk, "12"},
                    AnswerCase{"NonBmpTypedWhole", L"\xD83D\xDE00 9", L"", Finish::kEnter,
                               "\xF0\x9F\x98\x80 9"},
                    AnswerCase{"RightToLeftMarkKept",
                               L"\u200F"
                               L"7",
                               L"", Finish::kEnter,
                               "\xE2\x80\x8F"
                               "7"},
                    AnswerCase{"LongPasteWhole", L"", LongAnswer(), Finish::kEnter,
                               Narrow(LongAnswer())},
                    AnswerCase{"NothingTypedGivesEmpty", L"", L"", Finish::kEnter, ""},
                    AnswerCase{"CancelGivesEmpty", L"7", L"", Finish::kClickCancel, ""},
                    AnswerCase{"EscapeGivesEmpty", L"7", L"", Finish::kEscape, ""},
                    AnswerCase{"CloseBoxGivesEmpty", L"7", L"", Finish::kCloseBox, ""}),
    [](const testing::TestParamInfo<AnswerCase>& param) { return std::string(param.param.name); });

struct LayoutCase {
  const char* name;
  UINT dpi;
  std::string_view prompt;
};

class InputBoxLayout : public testing::TestWithParam<LayoutCase> {};

constexpr std::string_view kLongPrompt =
    "A long prompt & more: every word of it must be shown, so the dialog grows in height rather "
    "than cut it short, while the buttons stay at the top right and the edit box below it all. "
    "A long prompt & more: every word of it must be shown, so the dialog grows in height rather "
    "than cut it short, while the buttons stay at the top right and the edit box below it all.";

TEST_P(InputBoxLayout, PromptTopLeftButtonsRightEditBelowScaledToDpi) {
  const LayoutCase& c = GetParam();
  Driver driver;
  driver.finish = Finish::kEscape;
  driver.Run(c.prompt, "Title", c.dpi);
  ASSERT_FALSE(driver.timed_out);
  const Seen& s = driver.seen;
  // Edges at 96 dpi, scaled: the layout scales edges, so that edges that meet still meet.
  const auto scale = [&c](int pixels) { return MulDiv(pixels, static_cast<int>(c.dpi), 96); };

  EXPECT_EQ(s.client.right, scale(360));
  EXPECT_EQ(s.prompt_rect.left, scale(9));
  EXPECT_EQ(s.prompt_rect.top, scale(9));
  EXPECT_NE(s.prompt_style & SS_NOPREFIX, 0);
  EXPECT_EQ(s.prompt, Widen(c.prompt));  // '&' kept as itself
  // OK (the default) at the top right, Cancel under it, both right of the prompt.
  EXPECT_TRUE(s.ok_is_default);
  EXPECT_GT(s.ok.left, s.prompt_rect.right);
  EXPECT_EQ(s.ok.top, s.prompt_rect.top);
  EXPECT_EQ(s.ok.right, scale(360 - 9));
  EXPECT_EQ(s.cancel.left, s.ok.left);
  EXPECT_GT(s.cancel.top, s.ok.bottom);
  EXPECT_EQ(s.ok.bottom, scale(9 + 23));
  // The edit box below the prompt and the buttons, across the dialog, inside it.
  EXPECT_GT(s.edit.top, s.prompt_rect.bottom);
  EXPECT_GT(s.edit.top, s.cancel.bottom);
  EXPECT_EQ(s.edit.left, s.prompt_rect.left);
  EXPECT_EQ(s.edit.right, s.ok.right);
  EXPECT_LT(s.edit.bottom, s.client.bottom);
  // "MS Sans Serif" 8 pt at the dpi.
  EXPECT_EQ(s.edit_font.lfHeight, -MulDiv(8, static_cast<int>(c.dpi), 72));
  EXPECT_STREQ(s.edit_font.lfFaceName, L"MS Sans Serif");
  if (c.prompt == kLongPrompt) {
    EXPECT_GT(s.prompt_rect.bottom - s.prompt_rect.top, scale(52));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Dpis, InputBoxLayout,
    testing::Values(LayoutCase{"Short96", 96, "Puzzle:"}, LayoutCase{"Short144", 144, "Puzzle:"},
                    LayoutCase{"Short192", 192, "Puzzle:"}, LayoutCase{"Long96", 96, kLongPrompt},
                    LayoutCase{"Long192", 192, kLongPrompt}),
    [](const testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvel
