// SPDX-License-Identifier: MIT
#include "win32/text_dialog.h"

#include <commctrl.h>

#include <algorithm>

#include "win32/dialog_template.h"
#include "win32/text.h"

namespace quorvel {

namespace {

constexpr WORD kTextId = 100;

// The layout at 96 dpi, in pixels of the dialog's client area; the dialog scales it to the dpi,
// and a resize moves OK with the bottom right corner and stretches the text between.
constexpr int kClientWidth = 560;
constexpr int kClientHeight = 420;
constexpr int kMinClientWidth = 240;
constexpr int kMinClientHeight = 160;
constexpr int kMargin = 9;
constexpr int kOkWidth = 75;
constexpr int kOkHeight = 23;
static_assert(kMinClientWidth >= 2 * kMargin + kOkWidth && kMinClientWidth <= kClientWidth);
static_assert(kMinClientHeight >= 3 * kMargin + kOkHeight && kMinClientHeight <= kClientHeight);

struct TextDialogState {
  std::wstring title;
  std::wstring text;
  UINT dpi;
  HFONT font;
  SIZE frame;  // what the frame adds to the client area
};

// Places the text and OK in a client area of `width` x `height` pixels.
void LayOut(HWND dialog, const TextDialogState& state, int width, int height) {
  const int margin = ScaleToDpi(kMargin, state.dpi);
  const int okWidth = ScaleToDpi(kOkWidth, state.dpi);
  const int okHeight = ScaleToDpi(kOkHeight, state.dpi);
  const int okTop = height - margin - okHeight;
  MoveWindow(GetDlgItem(dialog, IDOK), width - margin - okWidth, okTop, okWidth, okHeight, TRUE);
  MoveWindow(GetDlgItem(dialog, kTextId), margin, margin, std::max(width - 2 * margin, 0),
             std::max(okTop - 2 * margin, 0), TRUE);
}

// The text box: the dialog's keys stay the dialog's (Tab to OK, Enter and Escape close it, where
// a multi-line edit box would claim them), and Ctrl+A selects the whole text.
LRESULT CALLBACK TextProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                          DWORD_PTR /*data*/) {
  switch (message) {
    case WM_GETDLGCODE:
      return DefSubclassProc(edit, message, wparam, lparam) &
             ~(DLGC_WANTALLKEYS | DLGC_WANTMESSAGE);
    case WM_CHAR:
      if (wparam == 0x01) {  // Ctrl+A
        SendMessageW(edit, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, TextProc, id);
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

BOOL OnInitDialog(HWND dialog, TextDialogState& state) {
  SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  SetWindowTextW(dialog, state.title.c_str());
  SetDlgItemTextW(dialog, IDOK, L"OK");
  HWND text = GetDlgItem(dialog, kTextId);
  SetWindowSubclass(text, TextProc, 0, 0);
  SendMessageW(text, EM_SETLIMITTEXT, 0, 0);  // 0: as long as the edit control allows
  if (state.font) {
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
    for (const int id : {int{kTextId}, IDOK})
      SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), FALSE);
  }
  SetWindowTextW(text, state.text.c_str());

  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  state.frame = {(window.right - window.left) - client.right,
                 (window.bottom - window.top) - client.bottom};
  // The whole dialog within the work area, however large the dpi.
  const RECT work = OwnersWorkArea(dialog);
  const int width = std::min(ScaleToDpi(kClientWidth, state.dpi),
                             static_cast<int>(work.right - work.left - state.frame.cx));
  const int height = std::min(ScaleToDpi(kClientHeight, state.dpi),
                              static_cast<int>(work.bottom - work.top - state.frame.cy));
  PlaceDialog(dialog, work, width, height);
  GetClientRect(dialog, &client);
  LayOut(dialog, state, client.right, client.bottom);

  // The text opens at its start, with nothing selected.
  SetFocus(text);
  SendMessageW(text, EM_SETSEL, 0, 0);
  return FALSE;  // the focus is set
}

INT_PTR CALLBACK TextDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG)
    return OnInitDialog(dialog, *reinterpret_cast<TextDialogState*>(lparam));
  const auto* state =
      reinterpret_cast<const TextDialogState*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (state == nullptr) return FALSE;
  switch (message) {
    case WM_SIZE:
      LayOut(dialog, *state, LOWORD(lparam), HIWORD(lparam));
      return TRUE;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize = {ScaleToDpi(kMinClientWidth, state->dpi) + state->frame.cx,
                                ScaleToDpi(kMinClientHeight, state->dpi) + state->frame.cy};
      return TRUE;
    }
    case WM_CTLCOLORSTATIC: {
      // A read-only edit box asks as a static control would: it keeps the window colours of an
      // edit box, which read better than the dialog's face.
      if (reinterpret_cast<HWND>(lparam) != GetDlgItem(dialog, kTextId)) return FALSE;
      auto* dc = reinterpret_cast<HDC>(wparam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_COMMAND:
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wparam));
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::wstring WithCrLf(std::wstring_view text) {
  std::wstring lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t n = 0; n < text.size(); ++n) {
    const wchar_t c = text[n];
    if (c != L'\r' && c != L'\n') {
      lines += c;
      continue;
    }
    lines += L"\r\n";
    if (c == L'\r' && n + 1 < text.size() && text[n + 1] == L'\n') ++n;
  }
  return lines;
}

void RunTextDialog(HWND owner, std::string_view title, std::string_view text, UINT dpi) {
  if (dpi == 0) dpi = USER_DEFAULT_SCREEN_DPI;
  DialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME |
                        DS_SETFONT);
  dialog.Item(kEditClass, kTextId,
              WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
              WS_EX_CLIENTEDGE);
  dialog.Item(kButtonClass, IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON);

  const DialogFont font(dpi);
  TextDialogState state{Widen(title), WithCrLf(Widen(text)), dpi, font.Get(), {}};
  DialogBoxIndirectParamW(GetModuleHandleW(nullptr), dialog.Get(), owner, TextDialogProc,
                          reinterpret_cast<LPARAM>(&state));
}

}  // namespace quorvel
