// SPDX-License-Identifier: MIT
// Support for the tests of Win32WindowSystem: a message pump that runs messages as the program's
// loop does, keys posted as a keyboard would deliver them, the thread's modifier key state, the
// colours a cell is painted in, and a dialog answerer that reads and answers the modal boxes,
// text dialogs and menus the window opens.
//
// Conventions: everything runs on the thread that owns the window, except the answerer, which
// watches that thread's windows from a thread of its own and answers through messages (as another
// program would), so that the window's modal loops run unchanged. Texts are UTF-16 here, as the
// controls hold them.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "win32/win32_window_system.h"

namespace quorvel::test {

// Runs every pending message of the thread through the window's key filter, then translates and
// dispatches it, as main.cpp's loop does.
void Pump(Win32WindowSystem& ws);

// Posts the key (down and up) to the window, then pumps.
void PressKey(Win32WindowSystem& ws, HWND target, UINT key);
// Posts WM_CHAR for every UTF-16 unit of the text, then pumps.
void TypeText(Win32WindowSystem& ws, HWND target, std::wstring_view text);
// Alt+letter: WM_SYSKEYDOWN with the Alt flag, then pumps.
void PressAltKey(Win32WindowSystem& ws, HWND target, UINT key);

// Holds the modifier keys down in the thread's key state for as long as it lives.
class HeldKeys {
 public:
  HeldKeys(std::initializer_list<BYTE> keys);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  std::array<BYTE, 256> saved_{};
};

// A control's text, whole.
std::wstring TextOf(HWND control);
// The control's rectangle in the client coordinates of its parent.
RECT ClientRectOf(HWND control);
// What the window gives a cell's EDIT to paint with (WM_CTLCOLOREDIT): the text colour, the
// background colour and the brush's colour.
struct CellPaint {
  COLORREF text, background, brush;
};
CellPaint CellPaintOf(const Win32WindowSystem& ws, HWND cell);

// The accessible name or accessible description that MSAA reports for the window's client object;
// nothing when it reports none.
std::optional<std::wstring> AccessibleName(HWND control);
std::optional<std::wstring> AccessibleDescription(HWND control);

// One modal box or menu as the answerer saw it.
struct Seen {
  enum class Kind { Message, Input, Text, Menu } kind;
  std::wstring title;                 // the box's caption
  std::wstring text;                  // the box's prompt, or a text dialog's text
  int buttons = 0;                    // push buttons in the box
  std::vector<std::wstring> entries;  // a menu's entries (text before the tab, '&' dropped)
  LONG textStyle = 0;                 // a text dialog's edit box's style
  bool closedByKey = true;            // a text dialog closed by `closeKey`
};

// Watches the UI thread for modal boxes and popup menus and answers them: OK on a message box,
// the prepared answer (or Cancel) on an input box, `closeKey` in a text dialog (a box with a
// read-only edit box; OK after 3 s when the key has not closed it), the prepared entry (or
// Escape) in a menu.
class DialogAnswerer {
 public:
  DialogAnswerer();
  ~DialogAnswerer();
  DialogAnswerer(const DialogAnswerer&) = delete;
  DialogAnswerer& operator=(const DialogAnswerer&) = delete;

  // Set before the box opens.
  std::optional<std::wstring> inputAnswer;
  std::optional<wchar_t> menuKey;  // the access key of the menu entry to choose
  UINT closeKey = VK_RETURN;       // the key pressed in a text dialog's edit box
  // Runs on the answerer's thread while each box is open, before it is answered; given the box.
  std::function<void(HWND box)> whileOpen;

  std::vector<Seen> seen() const;
  std::vector<std::wstring> Messages() const;

 private:
  void Watch();
  void Answer(HWND box);

  DWORD uiThread_;
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace quorvel::test
