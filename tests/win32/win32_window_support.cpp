// SPDX-License-Identifier: MIT
#include "win32_window_support.h"

#include <oleacc.h>

#include <chrono>

namespace quorvel::test {
namespace {

// Builds the lParam of a keystroke message: repeat count 1 in the low word, the scan code from bit
// 16, bit 29 for Alt held, and bits 30 and 31 for a key that was down and is now released. With
// scan code 0x1C, a press gives 0x001C0001 and a release 0xC01C0001.
LPARAM KeyData(UINT key, bool up, bool alt) {
  const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
  LPARAM data = 1 | static_cast<LPARAM>(scan << 16);
  if (alt) data |= LPARAM{1} << 29;
  if (up) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  return data;
}

// A failed call leaves the zeroed buffer alone and gives an empty name, which matches none of the
// classes compared below.
std::wstring ClassOf(HWND window) {
  std::array<wchar_t, 64> name{};
  GetClassNameW(window, name.data(), static_cast<int>(name.size()));
  return name.data();
}

// Gives nullopt when the control has no accessible object, and also when the call yields anything
// but S_OK with a string, such as S_FALSE for a property that is not set.
std::optional<std::wstring> AccessibleString(HWND control, bool accessibleDescription) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible)))) {
    return std::nullopt;
  }
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  // Asks about the control itself, not one of its child elements.
  self.lVal = CHILDID_SELF;
  BSTR value = nullptr;
  const HRESULT result = accessibleDescription ? accessible->get_accDescription(self, &value)
                                               : accessible->get_accName(self, &value);
  accessible->Release();
  if (result != S_OK || value == nullptr) return std::nullopt;
  // The caller owns the BSTR, so it outlives the Release above; it is copied by its stored length,
  // then freed.
  std::wstring text(value, SysStringLen(value));
  SysFreeString(value);
  return text;
}

}  // namespace

// Handles what is queued for the calling thread and returns once the queue is empty, without
// waiting. HandleDialogKeys sees each message first, and one it takes must not be dispatched
// again.
void Pump(Win32WindowSystem& ws) {
  MSG message{};
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (ws.HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The keys are posted, not sent, so that they pass through Pump, where HandleDialogKeys and
// TranslateMessage can act on them.
void PressKey(Win32WindowSystem& ws, HWND target, UINT key) {
  PostMessageW(target, WM_KEYDOWN, key, KeyData(key, false, false));
  PostMessageW(target, WM_KEYUP, key, KeyData(key, true, false));
  Pump(ws);
}

// Posts one WM_CHAR per UTF-16 unit, so a non-BMP character arrives as two messages.
void TypeText(Win32WindowSystem& ws, HWND target, std::wstring_view text) {
  for (const wchar_t unit : text) PostMessageW(target, WM_CHAR, unit, 1);
  Pump(ws);
}

void PressAltKey(Win32WindowSystem& ws, HWND target, UINT key) {
  PostMessageW(target, WM_SYSKEYDOWN, key, KeyData(key, false, true));
  PostMessageW(target, WM_SYSKEYUP, key, KeyData(key, true, true));
  Pump(ws);
}

HeldKeys::HeldKeys(std::initializer_list<BYTE> keys) {
  GetKeyboardState(saved_.data());
  std::array<BYTE, 256> state = saved_;
  // The high bit marks a key as down in the calling thread's key table, which GetKeyState reads.
  for (const BYTE key : keys) state[key] = 0x80;
  SetKeyboardState(state.data());
}

HeldKeys::~HeldKeys() {
  SetKeyboardState(saved_.data());
}

std::wstring TextOf(HWND control) {
  const int length = GetWindowTextLengthW(control);
  // One unit more than the length leaves room for the NUL; the resize then keeps only what was
  // really copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  return text;
}

RECT ClientRectOf(HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  // Maps the rectangle's two corners as two points, from the screen to the parent's client area.
  MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Asks the main window for the cell's colours as an edit control does before it paints. The
// handler sets text and background colours on the DC, so they are read before it is deleted; the
// brush stays the handler's.
CellPaint CellPaintOf(const Win32WindowSystem& ws, HWND cell) {
  HDC dc = CreateCompatibleDC(nullptr);
  const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(
      ws.window(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(cell)));
  LOGBRUSH logBrush{};
  GetObjectW(brush, sizeof logBrush, &logBrush);
  const CellPaint paint{GetTextColor(dc), GetBkColor(dc), logBrush.lbColor};
  DeleteDC(dc);
  return paint;
}

std::optional<std::wstring> AccessibleName(HWND control) {
  return AccessibleString(control, false);
}

std::optional<std::wstring> AccessibleDescription(HWND control) {
  return AccessibleString(control, true);
}

// Must be constructed on the thread that will show the boxes, since Watch looks only at that
// thread's windows.
DialogAnswerer::DialogAnswerer() : uiThread_(GetCurrentThreadId()), thread_([this] { Watch(); }) {}

// The flag also ends the waits in Answer that test it, so the join does not hang on a box that
// stays open.
DialogAnswerer::~DialogAnswerer() {
  stop_ = true;
  thread_.join();
}

// Returns a copy taken under the lock, as the watching thread may be adding to the list.
std::vector<Seen> DialogAnswerer::seen() const {
  const std::lock_guard lock(mutex_);
  return seen_;
}

std::vector<std::wstring> DialogAnswerer::Messages() const {
  std::vector<std::wstring> texts;
  for (const Seen& box : seen()) {
    if (box.kind == Seen::Kind::Message) texts.push_back(box.text);
  }
  return texts;
}

void DialogAnswerer::Watch() {
  while (!stop_) {
    HWND found = nullptr;
    EnumThreadWindows(
        uiThread_,
        [](HWND window, LPARAM out) -> BOOL {
          const std::wstring name = ClassOf(window);
          // Dialogs and message boxes have class #32770, popup menus #32768. One not yet visible
          // is left for a later round.
          if ((name == L"#32770" || name == L"#32768") && IsWindowVisible(window)) {
            *reinterpret_cast<HWND*>(out) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found != nullptr) Answer(found);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// Records the box before closing it, so that its entry is already there when the call that showed
// it returns on the UI thread. It then waits for the box to go, or Watch would find and record it
// again.
void DialogAnswerer::Answer(HWND box) {
  Seen shown{Seen::Kind::Message, TextOf(box), {}, 0, {}};
  if (ClassOf(box) == L"#32768") {
    shown.kind = Seen::Kind::Menu;
    auto* menu = reinterpret_cast<HMENU>(SendMessageW(box, MN_GETHMENU, 0, 0));
    for (int item = 0; item < GetMenuItemCount(menu); ++item) {
      std::array<wchar_t, 128> text{};
      if (GetMenuStringW(menu, static_cast<UINT>(item), text.data(), static_cast<int>(text.size()),
                         MF_BYPOSITION) <= 0) {
        continue;  // a separator
      }
      std::wstring entry = text.data();
      // Drops the shortcut text and the mnemonic mark: "&Copy\tCtrl+C" becomes "Copy".
      if (const std::size_t tab = entry.find(L'\t'); tab != std::wstring::npos) entry.resize(tab);
      std::erase(entry, L'&');
      shown.entries.push_back(entry);
    }
    {
      const std::lock_guard lock(mutex_);
      seen_.push_back(shown);
    }
    // Runs on the watching thread with the lock released, so the callback may call seen().
    if (whileOpen) whileOpen(box);
    if (menuKey) {
      PostMessageW(box, WM_CHAR, *menuKey, 1);
    } else {
      PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    while (IsWindowVisible(box) && !stop_)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return;
  }
  HWND edit = nullptr;
  // A lambda passed as a Windows callback cannot capture, so both results travel through the
  // LPARAM.
  std::pair<Seen*, HWND*> into{&shown, &edit};
  EnumChildWindows(
      box,
      [](HWND child, LPARAM out) -> BOOL {
        auto* found = reinterpret_cast<std::pair<Seen*, HWND*>*>(out);
        const std::wstring name = ClassOf(child);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        if (name == L"Button") ++found->first->buttons;
        if (name == L"Edit") *found->second = child;
        // The first static control with text, icons aside, gives the message.
        if (name == L"Static" && (style & SS_TYPEMASK) != SS_ICON && found->first->text.empty()) {
          found->first->text = TextOf(child);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&into));
  if (edit != nullptr) shown.kind = Seen::Kind::Input;
  // A read-only edit makes the box a text display, whose content replaces the static's text.
  if (edit != nullptr && (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0) {
    shown.kind = Seen::Kind::Text;
    shown.text = TextOf(edit);
    shown.textStyle = GetWindowLongW(edit, GWL_STYLE);
  }
  {
    const std::lock_guard lock(mutex_);
    seen_.push_back(shown);
  }
  if (whileOpen) whileOpen(box);
  if (shown.kind == Seen::Kind::Text) {
    // Gives the key three seconds to close the box. If it does not, the entry is marked and IDOK
    // closes the box instead.
    PostMessageW(edit, WM_KEYDOWN, closeKey, 1);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (IsWindow(box) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!IsWindow(box)) return;
    {
      const std::lock_guard lock(mutex_);
      // The last entry is still this box, since only this thread adds entries.
      seen_.back().closedByKey = false;
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  } else if (edit != nullptr && inputAnswer) {
    // Sent, so the text is in place before IDOK is posted.
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(inputAnswer->c_str()));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  } else {
    // An input box with no answer set is cancelled; a message is acknowledged with OK.
    PostMessageW(box, WM_COMMAND, edit != nullptr ? IDCANCEL : IDOK, 0);
  }
  while (IsWindow(box) && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace quorvel::test
