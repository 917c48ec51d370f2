// SPDX-License-Identifier: MIT
#include "win32/print.h"

#include <commdlg.h>

#include <cstdint>
#include <string>

#include "win32/text.h"
#include "window/program_title.h"

namespace quorvel {

PixelRect FitRect(int source_width, int source_height, int page_width, int page_height) {
  if (source_width <= 0 || source_height <= 0 || page_width <= 0 || page_height <= 0) return {};
  // The page's width limits when page_width / source_width <= page_height / source_height;
  // compared in 64 bits, as the products of two sizes may not fit in an int.
  const std::int64_t across = std::int64_t{page_width} * source_height;
  const std::int64_t down = std::int64_t{page_height} * source_width;
  PixelRect fit;
  if (across <= down) {
    fit.width = page_width;
    fit.height = static_cast<int>((across + source_width / 2) / source_width);
  } else {
    fit.height = page_height;
    fit.width = static_cast<int>((down + source_height / 2) / source_height);
  }
  fit.left = (page_width - fit.width) / 2;
  fit.top = (page_height - fit.height) / 2;
  return fit;
}

namespace {

// A 32-bit top-down DIB section selected into a memory DC, for as long as this lives.
class Capture {
 public:
  Capture(HDC reference, int width, int height) : dc_(CreateCompatibleDC(reference)) {
    info_.bmiHeader.biSize = sizeof info_.bmiHeader;
    info_.bmiHeader.biWidth = width;
    info_.bmiHeader.biHeight = -height;  // top-down
    info_.bmiHeader.biPlanes = 1;
    info_.bmiHeader.biBitCount = 32;
    info_.bmiHeader.biCompression = BI_RGB;
    if (dc_) bitmap_ = CreateDIBSection(reference, &info_, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  ~Capture() {
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    if (dc_) DeleteDC(dc_);
  }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  bool Ok() const { return bits_ != nullptr; }
  HDC Dc() const { return dc_; }
  const void* Bits() const { return bits_; }
  const BITMAPINFO& Info() const { return info_; }

 private:
  HDC dc_;
  BITMAPINFO info_{};
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// A window's client-area DC, released when this goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC Get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// What PrintDlgW hands over: the printer's DC and its settings, freed when this goes.
class PrinterChoice {
 public:
  PrinterChoice() {
    dialog_.lStructSize = sizeof dialog_;
    dialog_.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  }
  ~PrinterChoice() {
    if (dialog_.hDC) DeleteDC(dialog_.hDC);
    if (dialog_.hDevMode) GlobalFree(dialog_.hDevMode);
    if (dialog_.hDevNames) GlobalFree(dialog_.hDevNames);
  }
  PrinterChoice(const PrinterChoice&) = delete;
  PrinterChoice& operator=(const PrinterChoice&) = delete;

  PRINTDLGW& Dialog() { return dialog_; }

 private:
  PRINTDLGW dialog_{};
};

void ReportFailure(HWND window, const wchar_t* what) {
  MessageBoxW(window, what, Widen(kProgramTitle).c_str(), MB_OK);
}

}  // namespace

bool DrawClientArea(HWND window, HDC target, int page_width, int page_height) {
  RECT client{};
  if (!GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return false;
  const int width = client.right;
  const int height = client.bottom;
  const PixelRect fit = FitRect(width, height, page_width, page_height);
  if (fit.width <= 0 || fit.height <= 0) return false;

  // Paint what is pending first (a dialog may just have closed over the window), then copy the
  // client area with its controls as the screen shows it.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const WindowDc screen(window);
  if (!screen.Get()) return false;
  const Capture capture(screen.Get(), width, height);
  if (!capture.Ok() || !BitBlt(capture.Dc(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY))
    return false;
  GdiFlush();
  SetStretchBltMode(target, HALFTONE);
  SetBrushOrgEx(target, 0, 0, nullptr);
  return StretchDIBits(target, fit.left, fit.top, fit.width, fit.height, 0, 0, width, height,
                       capture.Bits(), &capture.Info(), DIB_RGB_COLORS, SRCCOPY) != 0;
}

void PrintClientArea(HWND window) {
  PrinterChoice choice;
  PRINTDLGW& dialog = choice.Dialog();
  dialog.hwndOwner = window;
  if (!PrintDlgW(&dialog)) {
    // 0: the person cancelled; anything else: no printer, or the dialog could not be shown.
    if (CommDlgExtendedError() != 0)
      ReportFailure(window, L"The window cannot be printed: no printer is available.");
    return;
  }
  HDC printer = dialog.hDC;
  const std::wstring name = Widen(kProgramTitle);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (!printer || StartDocW(printer, &document) <= 0) {
    ReportFailure(window, L"The window could not be printed: the printer did not start.");
    return;
  }
  const bool drawn = StartPage(printer) > 0 &&
                     DrawClientArea(window, printer, GetDeviceCaps(printer, HORZRES),
                                    GetDeviceCaps(printer, VERTRES)) &&
                     EndPage(printer) > 0;
  if (!drawn) {
    AbortDoc(printer);
    ReportFailure(window, L"The window could not be printed: the printer refused the page.");
    return;
  }
  if (EndDoc(printer) <= 0)
    ReportFailure(window, L"The window could not be printed: the printer did not finish.");
}

}  // namespace quorvel
