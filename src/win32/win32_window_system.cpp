// SPDX-License-Identifier: MIT
#include "win32_window_system.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "win32/accessibility.h"
#include "win32/clipboard.h"
#include "win32/input_box.h"
#include "win32/print.h"
#include "win32/resources/resource_ids.h"
#include "win32/text.h"
#include "win32/text_dialog.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

constexpr wchar_t kWindowClass[] = L"QuorvelSudokuSolver";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kWindowExStyle = WS_EX_CONTROLPARENT;

// Control identifiers: the cells by slot, the buttons by number, the labels by Label.
constexpr int kCellId = 1000;
constexpr int kButtonId = 2000;
constexpr int kLabelId = 3000;
// The window-wide commands of the accelerator table.
constexpr int kPasteGridCommand = 4001;
constexpr int kCopyGridCommand = 4002;
constexpr int kHintCommand = 4003;
constexpr int kExplainCommand = 4004;
static_assert(kCellId + kCells <= kButtonId && kButtonId + kButtons <= kLabelId);
static_assert(kCellId > IDCANCEL);  // Enter and Escape in a cell send IDOK and IDCANCEL: no control

// The cells' context menu: the EDIT control's usual entries, the grid commands, then the hint
// commands, each group after a separator.
enum class MenuCommand : UINT {
  Undo = 1,
  Cut,
  Copy,
  Paste,
  Delete,
  SelectAll,
  PasteGrid,
  CopyGrid,
  Hint,
  Explain
};
struct MenuEntry {
  MenuCommand command;
  const wchar_t* text;  // the access key after '&', the keys after the tab
  bool group;           // a separator before the entry
};
constexpr std::array<MenuEntry, 10> kCellMenu{{
    {MenuCommand::Undo, L"&Undo\tCtrl+Z", false},
    {MenuCommand::Cut, L"Cu&t\tCtrl+X", true},
    {MenuCommand::Copy, L"&Copy\tCtrl+C", false},
    {MenuCommand::Paste, L"&Paste\tCtrl+V", false},
    {MenuCommand::Delete, L"&Delete\tDel", false},
    {MenuCommand::SelectAll, L"Select &All\tCtrl+A", true},
    {MenuCommand::PasteGrid, L"Paste &Grid\tCtrl+Shift+V", true},
    {MenuCommand::CopyGrid, L"C&opy Grid\tCtrl+Shift+C", false},
    {MenuCommand::Hint, L"&Hint\tCtrl+H", true},
    {MenuCommand::Explain, L"&Explain...\tCtrl+E", false},
}};

// The menu entry's access key, upper case.
constexpr wchar_t MenuAccessKey(const MenuEntry& entry) {
  const std::wstring_view text = entry.text;
  const wchar_t key = text[text.find(L'&') + 1];
  return key >= L'a' && key <= L'z' ? static_cast<wchar_t>(key - L'a' + L'A') : key;
}
constexpr bool MenuAccessKeysDistinct() {
  for (std::size_t a = 0; a < kCellMenu.size(); ++a) {
    for (std::size_t b = a + 1; b < kCellMenu.size(); ++b) {
      if (MenuAccessKey(kCellMenu[a]) == MenuAccessKey(kCellMenu[b])) return false;
    }
  }
  return true;
}
static_assert(MenuAccessKeysDistinct());

constexpr bool HasAccessKey(const ButtonLayout& layout) {
  const std::string_view text = layout.text;
  const std::size_t amp = text.find('&');
  return amp != std::string_view::npos && amp + 1 < text.size();
}
static_assert(std::ranges::all_of(kButtonLayouts, HasAccessKey));

constexpr ArrowCodes<WPARAM> kArrowKeys{VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT};

// A cell's EDIT holds at most this many UTF-16 units of its text: the first part of a longer one.
// Some EDITs (Wine's) lay a line out in time that grows with the square of its length, and a
// megabyte would take them minutes; a 41-pixel cell shows a few characters anyway.
constexpr std::size_t kShownUnits = 4096;

// The part of the text that its cell's EDIT holds: all of it, or its first kShownUnits units
// without splitting a surrogate pair.
std::wstring ShownPart(std::wstring text) {
  if (text.size() <= kShownUnits) return text;
  std::size_t length = kShownUnits;
  if (IS_HIGH_SURROGATE(text[length - 1])) --length;
  text.resize(length);
  return text;
}

// The text after an edit of its shown part: the units the edit replaced in `shown` (the text's
// first part) are replaced in `text`, the rest of the text follows unchanged.
std::wstring ApplyEdit(const std::wstring& text, std::wstring_view shown,
                       std::wstring_view edited) {
  std::size_t prefix = 0;
  while (prefix < shown.size() && prefix < edited.size() && shown[prefix] == edited[prefix]) {
    ++prefix;
  }
  std::size_t suffix = 0;
  while (suffix < shown.size() - prefix && suffix < edited.size() - prefix &&
         shown[shown.size() - 1 - suffix] == edited[edited.size() - 1 - suffix]) {
    ++suffix;
  }
  std::wstring result = text.substr(0, prefix);
  result += edited.substr(prefix, edited.size() - prefix - suffix);
  result += std::wstring_view(text).substr(shown.size() - suffix);
  return result;
}

COLORREF ToColorRef(Colour colour) {
  return RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
}

// A control's text as UTF-16, whole (a NUL inside it ends it, as for every window text).
std::wstring WindowText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int read = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(read > 0 ? read : 0));
  return text;
}

bool KeyDown(int key) {
  return GetKeyState(key) < 0;
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(QUORVEL_ICON));
  if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kWindowClass;
  RegisterClassExW(&wc);  // a second window finds the class registered: no harm
}

}  // namespace

Win32WindowSystem::Win32WindowSystem(UINT dpi)
    : dpi_(dpi != 0 ? dpi : GetDpiForSystem()),
      fixedDpi_(dpi != 0),
      cellBrush_(CreateSolidBrush(ToColorRef(kCellBackground))),
      hintBrush_(CreateSolidBrush(ToColorRef(kHintBackground))),
      annotations_(std::make_unique<AccessibleAnnotations>()) {
  const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, WindowProc);
  CreateWindowExW(kWindowExStyle, kWindowClass, Widen(kCaption).c_str(), kWindowStyle,
                  CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, this);
  if (window_ == nullptr) return;  // IsOpen() tells; every operation then does nothing
  if (!fixedDpi_) dpi_ = GetDpiForWindow(window_);
  BuildCells();
  BuildButtons();
  BuildLabels();
  ApplyDpi();
  // The window-wide keys, whichever control has the focus: the accelerators take them before
  // the control sees them (a cell's EDIT would take Ctrl+H as a backspace).
  const std::array<ACCEL, 4> keys{{
      {FVIRTKEY | FCONTROL | FSHIFT, 'V', kPasteGridCommand},
      {FVIRTKEY | FCONTROL | FSHIFT, 'C', kCopyGridCommand},
      {FVIRTKEY | FCONTROL, 'H', kHintCommand},
      {FVIRTKEY | FCONTROL, 'E', kExplainCommand},
  }};
  accelerators_ =
      CreateAcceleratorTableW(const_cast<ACCEL*>(keys.data()), static_cast<int>(keys.size()));
  ApplyLocale();
  Sync();
}

Win32WindowSystem::~Win32WindowSystem() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
}

void Win32WindowSystem::BuildCells() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (int slot = 0; slot < kCells; ++slot) {
    const int box = BoxOfSlot(slot);
    const int index = IndexOfSlot(slot);
    HWND cell = CreateWindowExW(
        WS_EX_CLIENTEDGE, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCellId + slot)), instance, nullptr);
    controls_.cells.push_back(cell);  // before its messages reach OnCellMessage
    // No length limit (the default is 30000 characters): a long text is judged whole.
    SendMessageW(cell, EM_SETLIMITTEXT, 0, 0);
    SetWindowSubclass(cell, CellProc, static_cast<UINT_PTR>(slot),
                      reinterpret_cast<DWORD_PTR>(this));
    annotations_->SetName(cell, CellAccessibleName(box, index));
    annotations_->SetDescription(cell, CellDescription(box, index, false, false));
  }
}

void Win32WindowSystem::BuildButtons() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const ButtonLayout& layout : kButtonLayouts) {
    const int number = ButtonNumber(layout.control);
    HWND button = CreateWindowExW(
        0, L"BUTTON", Widen(layout.text).c_str(),
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonId + number)), instance, nullptr);
    controls_.buttons.push_back(button);  // kButtonLayouts is in button order
  }
}

void Win32WindowSystem::BuildLabels() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const LabelLayout& layout : kLabelLayouts) {
    // SS_LEFT and SS_CENTER wrap at word breaks; SS_NOPREFIX shows '&' as it is. No WS_TABSTOP:
    // the labels take no focus.
    const DWORD align = layout.label == Label::lblAnswer ? SS_CENTER : SS_LEFT;
    HWND label = CreateWindowExW(
        0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | align, 0, 0, 0, 0, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId + static_cast<int>(layout.label))),
        instance, nullptr);
    annotations_->SetName(label, layout.role);
    annotations_->SetDescription(label, layout.role);
    controls_.labels.push_back(label);  // kLabelLayouts is in Label order
  }
}

int Win32WindowSystem::Pixels(int twips) const {
  return MulDiv(twips, static_cast<int>(dpi_), 1440);
}

void Win32WindowSystem::ApplyDpi() {
  // "MS Sans Serif" 13.5 pt in the cells (bold) and in lblAnswer; the system's message font on
  // the buttons and lblMessage.
  const int height = -static_cast<int>(std::lround(kFontPoints * dpi_ / 72.0));
  const std::wstring family = Widen(kFontFamily);
  const auto gridFont = [&](int weight) {
    return Font(CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, family.c_str()));
  };
  cellFont_ = gridFont(FW_BOLD);
  answerFont_ = gridFont(FW_NORMAL);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi_)) {
    uiFont_ = Font(CreateFontIndirectW(&metrics.lfMessageFont));
  } else {
    uiFont_ = gridFont(FW_NORMAL);
  }

  const SIZE frame = FrameSize();
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  const auto place = [this](HWND control, const TwipRect& r, HFONT font) {
    MoveWindow(control, Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height), FALSE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  };
  for (int slot = 0; slot < kCells; ++slot) {
    HWND cell = controls_.cell(slot);
    place(cell, CellRect(BoxOfSlot(slot), IndexOfSlot(slot)), cellFont_.get());
    SendMessageW(cell, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  }
  for (const ButtonLayout& layout : kButtonLayouts) {
    place(buttonWindow(layout.control), layout.rect, uiFont_.get());
  }
  for (const LabelLayout& layout : kLabelLayouts) {
    place(labelWindow(layout.label), layout.rect,
          layout.label == Label::lblAnswer ? answerFont_.get() : uiFont_.get());
  }
  InvalidateRect(window_, nullptr, TRUE);
}

SIZE Win32WindowSystem::FrameSize() const {
  // The frame as the system draws it, at the window's own DPI (a DPI given for tests scales only
  // the client area).
  RECT frame{0, 0, Pixels(kClientWidth), Pixels(kClientHeight)};
  AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, kWindowExStyle, GetDpiForWindow(window_));
  return {frame.right - frame.left, frame.bottom - frame.top};
}

HWND Win32WindowSystem::FirstTabStop() const {
  for (const Control control : tabOrder()) {
    if (!IsLabel(control)) return controls_.control<HWND>(control);
  }
  return nullptr;
}

void Win32WindowSystem::ApplyLocale() {
  // A setting the locale leaves empty (Windows' positive sign usually is) keeps the default.
  const auto read = [](LCTYPE type, const char* fallback) {
    std::array<wchar_t, 16> buffer{};
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer.data(),
                                       static_cast<int>(buffer.size()));
    if (length <= 1) return std::string(fallback);
    return Narrow(std::wstring_view(buffer.data(), static_cast<std::size_t>(length - 1)));
  };
  SetNumberFormat({read(LOCALE_SDECIMAL, "."), read(LOCALE_SNEGATIVESIGN, "-"),
                   read(LOCALE_SPOSITIVESIGN, "+")});
}

void Win32WindowSystem::Start() {
  if (window_ == nullptr) return;
  TakeLoad();
  ShowWindow(window_, SW_SHOW);
  UpdateWindow(window_);
}

bool Win32WindowSystem::HandleDialogKeys(MSG& message) {
  if (window_ == nullptr) return false;
  if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) return false;
  if (TranslateAcceleratorW(window_, accelerators_, &message) != 0) return true;
  const int id = GetDlgCtrlID(message.hwnd);
  if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && id >= kButtonId &&
      id < kButtonId + kButtons && GetParent(message.hwnd) == window_) {
    TakeClick(ButtonControl(id - kButtonId));  // Enter
    return true;
  }
  // Alt+letter: the button with that access key, or a beep (the window has no menu bar).
  // Alt+Space goes on to the system menu.
  if (message.message == WM_SYSCHAR && message.wParam != ' ') {
    PressAccessKey(static_cast<wchar_t>(message.wParam));
    return true;
  }
  return IsDialogMessageW(window_, &message) != FALSE;
}

void Win32WindowSystem::PressAccessKey(wchar_t key) {
  for (const ButtonLayout& layout : kButtonLayouts) {
    const std::string_view text = layout.text;
    const char access = text[text.find('&') + 1];
    if (towupper(static_cast<wint_t>(access)) == towupper(static_cast<wint_t>(key))) {
      TakeClick(layout.control);
      return;
    }
  }
  MessageBeep(0);
}

// --- Messages ---------------------------------------------------------------------------------

LRESULT CALLBACK Win32WindowSystem::WindowProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self =
        static_cast<Win32WindowSystem*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<Win32WindowSystem*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->OnMessage(message, wParam, lParam);
}

LRESULT Win32WindowSystem::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_CTLCOLOREDIT: {
      // The digits in the colour the cell was last given, on the hint's light background while
      // the hint on show uses the cell.
      const int slot = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - kCellId;
      auto* dc = reinterpret_cast<HDC>(wParam);
      const bool cell = slot >= 0 && slot < kCells;
      if (cell) SetTextColor(dc, ToColorRef(shown_.ShownColour(slot)));
      const bool hint = cell && hinted_[static_cast<std::size_t>(slot)];
      SetBkColor(dc, ToColorRef(hint ? kHintBackground : kCellBackground));
      return reinterpret_cast<LRESULT>(hint ? hintBrush_.get() : cellBrush_.get());
    }
    case WM_CTLCOLORSTATIC: {
      auto* dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
      // Like a dialog: the focus leaves with the window and comes back to the same control.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus != nullptr && IsChild(window_, focus)) focusBeforeDeactivation_ = focus;
        return 0;
      }
      [[fallthrough]];
    case WM_SETFOCUS: {
      HWND target = focusBeforeDeactivation_;
      if (target == nullptr || !IsWindow(target)) target = FirstTabStop();
      SetFocus(target);
      return 0;
    }
    case WM_GETMINMAXINFO: {
      // The window has one size, its layout's at the DPI, even where that exceeds the screen
      // (by default the system limits a window to the screen's size).
      if (controls_.cells.empty() || controls_.cell(0) == nullptr) break;  // not built, or gone
      const SIZE frame = FrameSize();
      auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
      limits->ptMinTrackSize = {frame.cx, frame.cy};
      limits->ptMaxTrackSize = limits->ptMinTrackSize;
      return 0;
    }
    case WM_CLOSE:
      OnClose();
      return 0;
    case WM_DPICHANGED: {
      if (fixedDpi_) return 0;
      dpi_ = HIWORD(wParam);
      ApplyDpi();
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_NCDESTROY: {
      HWND destroyed = window_;
      window_ = nullptr;
      std::ranges::fill(controls_.cells, nullptr);
      std::ranges::fill(controls_.buttons, nullptr);
      std::ranges::fill(controls_.labels, nullptr);
      focusBeforeDeactivation_ = nullptr;
      SetWindowLongPtrW(destroyed, GWLP_USERDATA, 0);
      return DefWindowProcW(destroyed, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK Win32WindowSystem::CellProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR slot, DWORD_PTR self) {
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(cell, CellProc, slot);
    return DefSubclassProc(cell, message, wParam, lParam);
  }
  return reinterpret_cast<Win32WindowSystem*>(self)->OnCellMessage(static_cast<int>(slot), message,
                                                                   wParam, lParam);
}

LRESULT Win32WindowSystem::OnCellMessage(int slot, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND cell = controls_.cell(slot);
  switch (message) {
    case WM_KEYDOWN:
      if (OnCellKey(slot, wParam)) return 0;
      break;
    case WM_CHAR:
      if (OnCellChar(slot, static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_KILLFOCUS:
      FlushHighSurrogate(slot);
      break;
    case WM_PASTE:
      // Ctrl+V, Shift+Insert and the menu's Paste all arrive here.
      PasteIntoCell(slot);
      return 0;
    case WM_CONTEXTMENU:
      OnCellMenu(slot, lParam);
      return 0;
    default:
      break;
  }
  return DefSubclassProc(cell, message, wParam, lParam);
}

void Win32WindowSystem::OnCommand(int id, int code, HWND /*from*/) {
  if (id >= kCellId && id < kCellId + kCells) {
    if (code == EN_CHANGE) OnCellTextChanged(id - kCellId);
  } else if (id >= kButtonId && id < kButtonId + kButtons) {
    if (code == BN_CLICKED) TakeClick(ButtonControl(id - kButtonId));
  } else if (id == kPasteGridCommand) {
    PasteGridFromClipboard();
  } else if (id == kCopyGridCommand) {
    CopyGridToClipboard();
  } else if (id == kHintCommand) {
    shown_.TakeHint();
  } else if (id == kExplainCommand) {
    TakeExplain();
  }
}

// --- Events from the controls -----------------------------------------------------------------

void Win32WindowSystem::OnCellTextChanged(int slot) {
  if (shown_.Syncing()) return;
  const std::wstring edited = WindowText(controls_.cell(slot));
  const std::wstring text = Widen(ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)));
  // The EDIT may hold only the first part of a long text: the edit applies to the whole.
  const std::string typed =
      Narrow(text.size() > kShownUnits ? ApplyEdit(text, ShownPart(text), edited) : edited);
  // While a handler waits in one of its dialogs the edit is dropped, and the cell shows its text
  // again afterwards.
  shown_.TakeEdit(slot, typed);
}

bool Win32WindowSystem::OnCellChar(int slot, wchar_t unit) {
  HWND cell = controls_.cell(slot);
  if (unit == 0x16) {  // Ctrl+V
    SendMessageW(cell, WM_PASTE, 0, 0);
    return true;
  }
  // The control codes of Ctrl+H and Ctrl+E with another modifier too (Ctrl+Shift+H), which are no
  // hint keys: the EDIT would take the first as a backspace. Backspace itself comes without Ctrl
  // (Ctrl+Backspace gives 0x7F).
  if ((unit == 0x08 && KeyDown(VK_CONTROL)) || unit == 0x05) return true;
  // A character outside the BMP comes as two WM_CHARs; the cell takes the pair at once, so that
  // its Change sees the whole character.
  const wchar_t high = pendingHigh_;
  pendingHigh_ = 0;
  if (high != 0 && IS_LOW_SURROGATE(unit)) {
    const std::array<wchar_t, 3> pair{high, unit, 0};
    SendMessageW(cell, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pair.data()));
    return true;
  }
  if (high != 0) DefSubclassProc(cell, WM_CHAR, high, 1);  // a lone one, typed as it came
  if (IS_HIGH_SURROGATE(unit)) {
    pendingHigh_ = unit;
    return true;
  }
  return false;
}

void Win32WindowSystem::FlushHighSurrogate(int slot) {
  const wchar_t high = pendingHigh_;
  pendingHigh_ = 0;
  if (high != 0) DefSubclassProc(controls_.cell(slot), WM_CHAR, high, 1);
}

bool Win32WindowSystem::OnCellKey(int slot, WPARAM key) {
  // Shift+Insert pastes like Ctrl+V (some EDITs paste it without a WM_PASTE).
  if (key == VK_INSERT && KeyDown(VK_SHIFT) && !KeyDown(VK_CONTROL) && !KeyDown(VK_MENU)) {
    SendMessageW(controls_.cell(slot), WM_PASTE, 0, 0);
    return true;
  }
  if (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU)) return false;
  const std::optional<ArrowKey> arrow = ArrowOf(kArrowKeys, key);
  if (!arrow) return false;
  HWND cell = controls_.cell(slot);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // Left moves the caret from the selection's end, Right from its start.
  return shown_.TakeArrowKey(
      slot, *arrow, {GetWindowTextLengthW(cell), static_cast<int>(end), static_cast<int>(start)});
}

void Win32WindowSystem::FocusCell(int slot) {
  HWND cell = controls_.cell(slot);
  SetFocus(cell);
  SendMessageW(cell, EM_SETSEL, 0, -1);
}

void Win32WindowSystem::OnCellMenu(int slot, LPARAM where) {
  HWND cell = controls_.cell(slot);
  SetFocus(cell);
  POINT at{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  if (at.x == -1 && at.y == -1) {  // from the keyboard (Shift+F10, the menu key)
    RECT r{};
    GetWindowRect(cell, &r);
    at = {r.left, r.bottom};
  }
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const bool selection = start != end;
  const bool text = IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
  const auto enabled = [&](MenuCommand command) {
    switch (command) {
      case MenuCommand::Undo:
        return SendMessageW(cell, EM_CANUNDO, 0, 0) != 0;
      case MenuCommand::Cut:
      case MenuCommand::Copy:
      case MenuCommand::Delete:
        return selection;
      case MenuCommand::Paste:
        return text;
      case MenuCommand::SelectAll:
        return GetWindowTextLengthW(cell) > 0;
      default:
        return !HandlerRunning();
    }
  };
  HMENU menu = CreatePopupMenu();
  for (const MenuEntry& entry : kCellMenu) {
    if (entry.group) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    const UINT state = enabled(entry.command) ? MF_ENABLED : MF_GRAYED;
    AppendMenuW(menu, MF_STRING | state, static_cast<UINT_PTR>(entry.command), entry.text);
  }
  const auto chosen = static_cast<MenuCommand>(TrackPopupMenu(
      menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, window_, nullptr));
  DestroyMenu(menu);
  switch (chosen) {
    case MenuCommand::Undo:
      SendMessageW(cell, WM_UNDO, 0, 0);
      break;
    case MenuCommand::Cut:
      SendMessageW(cell, WM_CUT, 0, 0);
      break;
    case MenuCommand::Copy:
      SendMessageW(cell, WM_COPY, 0, 0);
      break;
    case MenuCommand::Paste:
      SendMessageW(cell, WM_PASTE, 0, 0);  // through OnCellMessage: a whole grid fills the grid
      break;
    case MenuCommand::Delete:
      SendMessageW(cell, WM_CLEAR, 0, 0);
      break;
    case MenuCommand::SelectAll:
      SendMessageW(cell, EM_SETSEL, 0, -1);
      break;
    case MenuCommand::PasteGrid:
      PasteGridFromClipboard();
      break;
    case MenuCommand::CopyGrid:
      CopyGridToClipboard();
      break;
    case MenuCommand::Hint:
      shown_.TakeHint();
      break;
    case MenuCommand::Explain:
      TakeExplain();
      break;
  }
}

void Win32WindowSystem::PasteIntoCell(int slot) {
  const std::optional<std::string> clipboard = ReadClipboardText(window_);
  if (!clipboard || shown_.TakeCellPaste(*clipboard)) return;
  // An ordinary edit of the cell, as the EDIT pastes: the first line replaces the selection.
  HWND cell = controls_.cell(slot);
  const std::wstring whole = Widen(*clipboard);
  const std::wstring line = whole.substr(0, whole.find_first_of(L"\r\n"));
  if (line.size() <= kShownUnits) {
    SendMessageW(cell, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(line.c_str()));  // EN_CHANGE
    return;
  }
  // A long text goes to the cell directly; its EDIT then shows the first part (see kShownUnits).
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(cell, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  std::wstring text = Widen(ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)));
  start = std::min<DWORD>(start, static_cast<DWORD>(text.size()));
  end = std::clamp<DWORD>(end, start, static_cast<DWORD>(text.size()));
  text.replace(start, end - start, line);
  // Not through shown_: the EDIT does not show the text yet, and Sync gives it its first part.
  TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), Narrow(text));
}

void Win32WindowSystem::PasteGridFromClipboard() {
  shown_.TakePasteGrid(ReadClipboardText(window_).value_or(std::string()));
}

void Win32WindowSystem::CopyGridToClipboard() {
  const std::optional<std::string> grid = TakeGridCopy();
  if (grid) WriteClipboardText(window_, *grid);
}

void Win32WindowSystem::OnClose() {
  if (!TakeClosing() && window_ != nullptr) DestroyWindow(window_);
}

// --- Window operations ------------------------------------------------------------------------

void Win32WindowSystem::RepaintNow() {
  Sync();
  if (window_ != nullptr) {
    RedrawWindow(window_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void Win32WindowSystem::PrintWindow() {
  const HandlerScope waiting = OpenDialog();
  if (window_ != nullptr) PrintClientArea(window_);
}

void Win32WindowSystem::CloseWindow() {
  if (window_ != nullptr) SendMessageW(window_, WM_CLOSE, 0, 0);
}

void Win32WindowSystem::ShowMessage(std::string_view prompt,
                                    std::optional<std::string_view> title) {
  const HandlerScope waiting = OpenDialog();
  MessageBoxW(window_, Widen(prompt).c_str(), Widen(title.value_or(kProgramTitle)).c_str(), MB_OK);
}

void Win32WindowSystem::ShowText(std::string_view title, std::string_view text) {
  const HandlerScope waiting = OpenDialog();
  RunTextDialog(window_, title, text, dpi_);
}

std::string Win32WindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  const HandlerScope waiting = OpenDialog();
  return RunInputBox(window_, prompt, title, dpi_);
}

// --- Bringing the controls up to date ---------------------------------------------------------

void Win32WindowSystem::Sync() {
  if (window_ != nullptr) shown_.Sync();
}

void Win32WindowSystem::ShowCellText(int slot, std::string_view text) {
  HWND cell = controls_.cell(slot);
  const std::wstring shown = ShownPart(Widen(text));
  if (WindowText(cell) != shown) SetWindowTextW(cell, shown.c_str());
}

void Win32WindowSystem::ShowCellDescription(int slot, std::string_view description) {
  HWND cell = controls_.cell(slot);
  annotations_->SetDescription(cell, description);
  // Screen readers re-read an accessible description only when told it changed.
  NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, cell, OBJID_CLIENT, CHILDID_SELF);
}

void Win32WindowSystem::ShowCellHint(int slot, bool hint) {
  // WM_CTLCOLOREDIT paints the cell's background from the mark.
  hinted_[static_cast<std::size_t>(slot)] = hint;
  InvalidateRect(controls_.cell(slot), nullptr, TRUE);
}

void Win32WindowSystem::ShowCellColour(int slot, Colour /*colour*/) {
  // WM_CTLCOLOREDIT paints the cell in the colour it was last given.
  InvalidateRect(controls_.cell(slot), nullptr, TRUE);
}

void Win32WindowSystem::ShowLabel(Label label, std::string_view text,
                                  std::string_view accessibleName) {
  HWND control = controls_.label(label);
  SetWindowTextW(control, Widen(text).c_str());
  // The label never takes the focus; its new accessible name tells assistive technology of the
  // new text (an answer after Solve, the waiting notice while it runs).
  annotations_->SetName(control, accessibleName);
  NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

void Win32WindowSystem::ShowTabOrder(const TabOrder& order) {
  // The dialog manager walks WS_TABSTOP controls in z-order: stack them in the tab order.
  HWND previous = HWND_TOP;
  for (const Control control : order) {
    HWND control_window = controls_.control<HWND>(control);
    SetWindowPos(control_window, previous, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    previous = control_window;
  }
}

}  // namespace quorvel
