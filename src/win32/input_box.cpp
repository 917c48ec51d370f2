// SPDX-License-Identifier: MIT
#include "win32/input_box.h"

#include <algorithm>

#include "win32/dialog_template.h"
#include "win32/text.h"

namespace quorvel {

namespace {

// Runs one modal dialog whose data travels in a single InputBoxState on RunInputBox's stack. Its
// address goes in as the dialog parameter; WM_INITDIALOG keeps it in DWLP_USER, fills the controls
// and lays them out, and OK copies the typed text back into it before ending the dialog. The call
// that shows the dialog returns only once the dialog is gone, so the state and the font outlive
// their use.
constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;

// The layout at 96 dpi, in pixels of the dialog's client area; RunInputBox scales it to the dpi.
constexpr int kClientWidth = 360;
constexpr int kMargin = 9;
constexpr DialogBox96 kPrompt{kMargin, kMargin, 264, 52};  // its height grows for a long prompt
constexpr DialogBox96 kOk{282, kMargin, 69, 23};
constexpr DialogBox96 kCancel{282, kMargin + 23 + 6, 69, 23};
constexpr int kEditGap = 12;  // between the prompt (or the buttons) and the edit box
constexpr int kEditHeight = 20;
// Across: the prompt ends at 9 + 264 = 273, left of the buttons at 282, and 282 + 69 + 9 = 360.
static_assert(kPrompt.x + kPrompt.width < kOk.x && kOk.x + kOk.width + kMargin == kClientWidth);
// Cancel ends at 38 + 23 = 61, level with the prompt's 9 + 52, so an edit box placed below the
// prompt clears the buttons too.
static_assert(kCancel.y + kCancel.height <= kPrompt.y + kPrompt.height);

// The font is borrowed from RunInputBox's DialogFont; the answer stays empty unless OK is pressed.
struct InputBoxState {
  std::wstring prompt;
  std::wstring title;
  UINT dpi;
  HFONT font;
  std::wstring answer;
};

// The height in pixels the prompt needs at its width, in the dialog's font.
int PromptHeight(HWND prompt, const InputBoxState& state, int width) {
  // DT_CALCRECT draws nothing and only moves the rectangle's bottom to fit the wrapped text.
  // DT_NOPREFIX matches the control's SS_NOPREFIX, so '&' is measured as it is shown.
  RECT rect{0, 0, width, 0};
  HDC dc = GetDC(prompt);
  const HGDIOBJ old = SelectObject(dc, state.font);
  DrawTextW(dc, state.prompt.c_str(), static_cast<int>(state.prompt.size()), &rect,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  // A font still selected into a DC cannot be deleted properly, and DialogFont deletes this one
  // later.
  SelectObject(dc, old);
  ReleaseDC(prompt, dc);
  return rect.bottom - rect.top;
}

// Sizes the dialog and its controls for the dpi and centres it on the owner's monitor.
void LayOut(HWND dialog, const InputBoxState& state) {
  const UINT dpi = state.dpi;
  HWND prompt = GetDlgItem(dialog, kPromptId);
  const RECT work = OwnersWorkArea(dialog);

  // A long prompt makes the dialog taller, up to most of the screen's height.
  const int most = (work.bottom - work.top) * 2 / 3;
  // Placed at its standard box first: the rectangle read back gives the width to wrap at and the
  // height a short prompt keeps.
  PlaceControl(prompt, kPrompt, dpi);
  RECT prompt_rect{};
  GetWindowRect(prompt, &prompt_rect);
  const int prompt_width = prompt_rect.right - prompt_rect.left;
  const int prompt_height =
      std::clamp(PromptHeight(prompt, state, prompt_width),
                 static_cast<int>(prompt_rect.bottom - prompt_rect.top), std::max(most, 1));
  SetWindowPos(prompt, nullptr, 0, 0, prompt_width, prompt_height, SWP_NOMOVE | SWP_NOZORDER);
  PlaceControl(GetDlgItem(dialog, IDOK), kOk, dpi);
  PlaceControl(GetDlgItem(dialog, IDCANCEL), kCancel, dpi);
  // Follows the prompt's real height. At 96 dpi a short prompt gives 9 + 52 + 12 = 73, and a
  // client height of 73 + 20 + 12 = 105.
  const int edit_top = ScaleToDpi(kPrompt.y, dpi) + prompt_height + ScaleToDpi(kEditGap, dpi);
  const int edit_height = ScaleToDpi(kEditHeight, dpi);
  MoveWindow(GetDlgItem(dialog, kEditId), ScaleToDpi(kMargin, dpi), edit_top,
             ScaleToDpi(kClientWidth - kMargin, dpi) - ScaleToDpi(kMargin, dpi), edit_height,
             FALSE);

  PlaceDialog(dialog, work, ScaleToDpi(kClientWidth, dpi),
              edit_top + edit_height + ScaleToDpi(kEditGap, dpi));
}

BOOL OnInitDialog(HWND dialog, InputBoxState& state) {
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  SetWindowTextW(dialog, state.title.c_str());
  SetDlgItemTextW(dialog, kPromptId, state.prompt.c_str());
  SetDlgItemTextW(dialog, IDOK, L"OK");
  SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
  HWND edit = GetDlgItem(dialog, kEditId);
  SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the edit control allows
  if (state.font) {
    // WM_SETFONT does not pass on to child controls, so each one is sent it as well.
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    for (const int id : {int{kPromptId}, IDOK, IDCANCEL, int{kEditId}})
      SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  }
  LayOut(dialog, state);
  SetFocus(edit);
  return FALSE;  // the focus is set
}

INT_PTR CALLBACK InputBoxProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG)
    return OnInitDialog(dialog, *reinterpret_cast<InputBoxState*>(lparam));
  // Escape and the close box need no case here: the default dialog handling turns both into an
  // IDCANCEL command.
  if (message != WM_COMMAND) return FALSE;
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (LOWORD(wparam)) {
    case IDOK: {
      HWND edit = GetDlgItem(dialog, kEditId);
      // One more for the NUL that GetWindowTextW writes but leaves out of its result: for "12" the
      // buffer holds 3, the call returns 2, and the resize drops the rest.
      std::wstring answer(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
      answer.resize(static_cast<std::size_t>(
          GetWindowTextW(edit, answer.data(), static_cast<int>(answer.size()))));
      if (state) state->answer = std::move(answer);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::string RunInputBox(HWND owner, std::string_view prompt, std::string_view title, UINT dpi) {
  if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  dialog.Item(kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX);
  // Items are created in this order, which is also the Tab order: edit box, OK, Cancel.
  dialog.Item(kEditClass, kEditId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  dialog.Item(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON);
  dialog.Item(kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON);

  const DialogFont font(dpi);
  InputBoxState state{Widen(prompt), Widen(title), dpi, font.Get(), {}};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 InputBoxProc, reinterpret_cast<LPARAM>(&state));
  // A failed dialog returns 0 or -1, never IDOK. OK with nothing typed also gives the empty text,
  // so callers cannot tell it from Cancel.
  return result == IDOK ? Narrow(state.answer) : std::string();
}

}  // namespace quorvel
