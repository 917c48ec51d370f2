// SPDX-License-Identifier: MIT
#include "win32/dialog_template.h"

#include <algorithm>
#include <string_view>

namespace quorvel {

DialogTemplate::DialogTemplate(DWORD style) {
  Dword(style);
  Dword(0);  // extended style
  Word(0);   // item count, set by Item
  Words(4, 0);
  Word(0);  // no menu
  Word(0);  // the standard dialog class
  Word(0);  // no title: WM_INITDIALOG sets it
  Word(kDialogFontPoints);
  for (const wchar_t c : std::wstring_view(L"MS Sans Serif")) Word(static_cast<WORD>(c));
  Word(0);
}

void DialogTemplate::Item(WORD classAtom, WORD id, DWORD style, DWORD exStyle) {
  if (words_.size() % 2) Word(0);  // each item starts on a DWORD boundary
  Dword(style | WS_CHILD | WS_VISIBLE);
  Dword(exStyle);
  Words(4, 0);
  Word(id);
  Word(0xFFFF);
  Word(classAtom);
  Word(0);  // no text: WM_INITDIALOG sets it
  Word(0);  // no creation data
  ++words_[4];
}

DialogFont::DialogFont(UINT dpi)
    : font_(CreateFontW(-MulDiv(kDialogFontPoints, static_cast<int>(dpi), 72), 0, 0, 0, FW_NORMAL,
                        FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                        L"MS Sans Serif")) {}

DialogFont::~DialogFont() {
  if (font_) DeleteObject(font_);
}

int ScaleToDpi(int pixels, UINT dpi) {
  return MulDiv(pixels, static_cast<int>(dpi), 96);
}

void PlaceControl(HWND control, const DialogBox96& box, UINT dpi) {
  const int left = ScaleToDpi(box.x, dpi);
  const int top = ScaleToDpi(box.y, dpi);
  MoveWindow(control, left, top, ScaleToDpi(box.x + box.width, dpi) - left,
             ScaleToDpi(box.y + box.height, dpi) - top, FALSE);
}

RECT OwnersWorkArea(HWND dialog) {
  HMONITOR monitor = MonitorFromWindow(GetWindow(dialog, GW_OWNER), MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info.rcWork;
}

void PlaceDialog(HWND dialog, const RECT& work, int width, int height) {
  // The window around a client area of the wanted size: add what the frame takes now.
  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int outerWidth = width + (window.right - window.left) - client.right;
  const int outerHeight = height + (window.bottom - window.top) - client.bottom;
  const int left = work.left + (work.right - work.left - outerWidth) / 2;
  const int top = work.top + std::max((work.bottom - work.top - outerHeight) / 3, 0L);
  SetWindowPos(dialog, nullptr, left, top, outerWidth, outerHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace quorvel
