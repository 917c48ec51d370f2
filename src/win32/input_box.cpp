// SPDX-License-Identifier: MIT
#include "win32/input_box.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "win32/text.h"

namespace quorvel {

namespace {

constexpr WORD kPromptId = 100;
constexpr WORD kEditId = 101;

// The layout at 96 dpi, in pixels of the dialog's client area; RunInputBox scales it to the dpi.
struct Box {
  int x, y, width, height;
};
constexpr int kClientWidth = 360;
constexpr int kMargin = 9;
constexpr Box kPrompt{kMargin, kMargin, 264, 52};  // its height grows for a long prompt
constexpr Box kOk{282, kMargin, 69, 23};
constexpr Box kCancel{282, kMargin + 23 + 6, 69, 23};
constexpr int kEditGap = 12;  // between the prompt (or the buttons) and the edit box
constexpr int kEditHeight = 20;
constexpr int kFontPoints = 8;
static_assert(kPrompt.x + kPrompt.width < kOk.x && kOk.x + kOk.width + kMargin == kClientWidth);
static_assert(kCancel.y + kCancel.height <= kPrompt.y + kPrompt.height);

// Atoms of the predefined control classes in a dialog template.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;

// An in-memory DLGTEMPLATE with its items. Every size in it is zero: the dialog lays itself out
// in pixels for the dpi at WM_INITDIALOG, so that there is one layout (above), not two.
class DialogTemplate {
 public:
  explicit DialogTemplate(DWORD style) {
    Dword(style);
    Dword(0);  // extended style
    Word(0);   // item count, set by Item
    Words(4, 0);
    Word(0);  // no menu
    Word(0);  // the standard dialog class
    Word(0);  // no title: WM_INITDIALOG sets it
    Word(kFontPoints);
    for (const wchar_t c : std::wstring_view(L"MS Sans Serif")) Word(static_cast<WORD>(c));
    Word(0);
  }

  void Item(WORD class_atom, WORD id, DWORD style, DWORD ex_style = 0) {
    if (words_.size() % 2) Word(0);  // each item starts on a DWORD boundary
    Dword(style | WS_CHILD | WS_VISIBLE);
    Dword(ex_style);
    Words(4, 0);
    Word(id);
    Word(0xFFFF);
    Word(class_atom);
    Word(0);  // no text: WM_INITDIALOG sets it
    Word(0);  // no creation data
    ++words_[4];
  }

  // DWORD-aligned, as DialogBoxIndirectParamW requires (vector storage is aligned for any type).
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD value) { words_.push_back(value); }
  void Words(std::size_t count, WORD value) { words_.insert(words_.end(), count, value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }

  std::vector<WORD> words_;
};

struct InputBoxState {
  std::wstring prompt;
  std::wstring title;
  UINT dpi;
  HFONT font;
  std::wstring answer;
};

int Scale(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), 96);
}

// Scales the edges, not the sizes, so that edges that meet at 96 dpi still meet at any dpi.
void Place(HWND control, const Box& box, UINT dpi) {
  const int left = Scale(box.x, dpi);
  const int top = Scale(box.y, dpi);
  MoveWindow(control, left, top, Scale(box.x + box.width, dpi) - left,
             Scale(box.y + box.height, dpi) - top, FALSE);
}

// The height in pixels the prompt needs at its width, in the dialog's font.
int PromptHeight(HWND prompt, const InputBoxState& state, int width) {
  RECT rect{0, 0, width, 0};
  HDC dc = GetDC(prompt);
  const HGDIOBJ old = SelectObject(dc, state.font);
  DrawTextW(dc, state.prompt.c_str(), static_cast<int>(state.prompt.size()), &rect,
            DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(prompt, dc);
  return rect.bottom - rect.top;
}

// Sizes the dialog and its controls for the dpi and centres it on the owner's monitor.
void LayOut(HWND dialog, const InputBoxState& state) {
  const UINT dpi = state.dpi;
  HWND prompt = GetDlgItem(dialog, kPromptId);
  HMONITOR monitor = MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  const RECT& work = info.rcWork;

  // A long prompt makes the dialog taller, up to most of the screen's height.
  const int most = (work.bottom - work.top) * 2 / 3;
  Place(prompt, kPrompt, dpi);
  RECT prompt_rect{};
  GetWindowRect(prompt, &prompt_rect);
  const int prompt_width = prompt_rect.right - prompt_rect.left;
  const int prompt_height =
      std::clamp(PromptHeight(prompt, state, prompt_width),
                 static_cast<int>(prompt_rect.bottom - prompt_rect.top), std::max(most, 1));
  SetWindowPos(prompt, nullptr, 0, 0, prompt_width, prompt_height, SWP_NOMOVE | SWP_NOZORDER);
  Place(GetDlgItem(dialog, IDOK), kOk, dpi);
  Place(GetDlgItem(dialog, IDCANCEL), kCancel, dpi);
  const int edit_top = Scale(kPrompt.y, dpi) + prompt_height + Scale(kEditGap, dpi);
  const int edit_height = Scale(kEditHeight, dpi);
  MoveWindow(GetDlgItem(dialog, kEditId), Scale(kMargin, dpi), edit_top,
             Scale(kClientWidth - kMargin, dpi) - Scale(kMargin, dpi), edit_height, FALSE);

  // The window around a client area of the wanted size: add what the frame takes now.
  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int width = Scale(kClientWidth, dpi) + (window.right - window.left) - client.right;
  const int height =
      edit_top + edit_height + Scale(kEditGap, dpi) + (window.bottom - window.top) - client.bottom;
  const int left = work.left + (work.right - work.left - width) / 2;
  const int top = work.top + std::max((work.bottom - work.top - height) / 3, 0L);
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
  if (message != WM_COMMAND) return FALSE;
  auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  switch (LOWORD(wparam)) {
    case IDOK: {
      HWND edit = GetDlgItem(dialog, kEditId);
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

// A font for the dialog, deleted when this goes (after the dialog that used it).
class DialogFont {
 public:
  explicit DialogFont(UINT dpi)
      : font_(CreateFontW(-MulDiv(kFontPoints, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL,
                          FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                          L"MS Sans Serif")) {}
  ~DialogFont() {
    if (font_) DeleteObject(font_);
  }
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  HFONT Get() const { return font_; }

 private:
  HFONT font_;
};

}  // namespace

std::string RunInputBox(HWND owner, std::string_view prompt, std::string_view title, UINT dpi) {
  if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
  dialog.Item(kStaticClass, kPromptId, SS_LEFT | SS_NOPREFIX);
  dialog.Item(kEditClass, kEditId, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
  dialog.Item(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON);
  dialog.Item(kButtonClass, IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON);

  const DialogFont font(dpi);
  InputBoxState state{Widen(prompt), Widen(title), dpi, font.Get(), {}};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner,
                                                 InputBoxProc, reinterpret_cast<LPARAM>(&state));
  return result == IDOK ? Narrow(state.answer) : std::string();
}

}  // namespace quorvel
