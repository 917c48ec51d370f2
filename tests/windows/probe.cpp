// SPDX-License-Identifier: MIT
// quorvel-probe: reads and presses the controls of a running quorvel-sudoku.exe from outside, as
// the end-to-end and install tests need (they type with real keys through the X server; this
// program only looks, and presses buttons where a test asks it to).
//
// Usage: quorvel-probe COMMAND [ARGS...] [COMMAND [ARGS...]]...
// The commands run in order; each prints one line on success (a line break in a text as "\n"). The
// first that fails prints "FAIL: ..." and the program exits 1. The window is found by its caption;
// the cells and labels by where they stand in its client area (the layout in twips at the window's
// DPI), the buttons by their text. Waits poll every 50 ms up to the seconds given.
//   wait-window S          the main window is visible; prints its client area "WxH+X+Y"
//   wait-gone S            no window has the caption any longer
//   close                  posts WM_CLOSE to the main window (as its close box does)
//   point BOX INDEX        the cell's centre in screen pixels, "X Y"
//   button-point TEXT      the centre of the button reading TEXT (with its '&'), "X Y"
//   cell BOX INDEX         the cell's text
//   grid                   the 81 cells row by row: a one-character text as is, '.' for an empty
//                          cell, '?' for a longer text
//   wait-grid GRID S       the grid reads GRID (81 characters as `grid` prints them)
//   wait-cell BOX INDEX TEXT S
//   wait-label NAME TEXT S the label lblAnswer or lblMessage reads TEXT
//   focus                  where the program's keyboard focus is: "cell BOX INDEX", "button TEXT"
//                          or the focused window's class
//   wait-box TITLE S       a dialog of the program captioned TITLE is visible; prints its texts
//                          (static texts, then "[" button texts "]"), joined by " | "
//   wait-no-box S          the program shows no dialog
//   press TITLE BUTTON     presses (BM_CLICK) the button reading BUTTON in the dialog TITLE
//   set-box-text TITLE TEXT
//                          sets the text of the dialog's edit box
#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "board/geometry.h"
#include "window/layout.h"
#include "window/program_title.h"

namespace {

using quorvel::TwipRect;

struct Failure {
  std::string what;
};

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

// A window's text, read with messages that give up after 5 s, so a hung program fails the test
// instead of holding it.
std::string TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length))
    throw Failure{"no answer to WM_GETTEXTLENGTH"};
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, 5000, &copied))
    throw Failure{"no answer to WM_GETTEXT"};
  text.resize(copied);
  return Narrow(text);
}

std::string ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return Narrow(name);
}

HWND MainWindow() {
  const std::wstring caption = Widen(quorvel::kCaption);
  return FindWindowW(nullptr, caption.c_str());
}

HWND RequireMainWindow() {
  HWND main = MainWindow();
  if (main == nullptr)
    throw Failure{"no window captioned \"" + std::string(quorvel::kCaption) + "\""};
  return main;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The main window's controls as they stand: each child's class and its centre in client pixels.
// Controls are found by where the layout puts them (twips at the window's DPI).
class Controls {
 public:
  Controls() : main_(RequireMainWindow()) {
    scale_ = static_cast<double>(GetDpiForWindow(main_)) / 1440.0;
    POINT origin{0, 0};
    ClientToScreen(main_, &origin);
    for (HWND child : Children(main_)) {
      if (GetParent(child) != main_) continue;
      RECT r;
      GetWindowRect(child, &r);
      children_.push_back({child, ClassOf(child), (r.left + r.right) / 2.0 - origin.x,
                           (r.top + r.bottom) / 2.0 - origin.y});
    }
  }

  HWND Cell(int box, int index) const {
    if (box < 1 || box > 9 || index < 0 || index > 8) throw Failure{"no such cell"};
    return At(quorvel::CellRect(box, index), "Edit");
  }

  HWND Label(std::string_view name) const {
    for (const auto& label : quorvel::kLabelLayouts) {
      if (name == label.name) return At(label.rect, "Static");
    }
    throw Failure{"no label named " + std::string(name)};
  }

 private:
  struct Child {
    HWND window;
    std::string kind;
    double x, y;
  };

  // The child of class `kind` whose centre is nearest the centre of `twips`, and at most a
  // quarter of its height away.
  HWND At(const TwipRect& twips, const char* kind) const {
    const double cx = (twips.left + twips.width / 2.0) * scale_;
    const double cy = (twips.top + twips.height / 2.0) * scale_;
    HWND best = nullptr;
    double bestDistance = twips.height * scale_ / 4.0;
    for (const Child& child : children_) {
      if (_stricmp(child.kind.c_str(), kind) != 0) continue;
      const double distance = std::hypot(child.x - cx, child.y - cy);
      if (distance <= bestDistance) {
        best = child.window;
        bestDistance = distance;
      }
    }
    if (best == nullptr) throw Failure{"no " + std::string(kind) + " control where one should be"};
    return best;
  }

  HWND main_;
  double scale_ = 1.0;
  std::vector<Child> children_;
};

HWND Cell(int box, int index) {
  return Controls().Cell(box, index);
}

HWND ButtonReading(HWND parent, std::string_view text) {
  for (HWND child : Children(parent)) {
    if (_stricmp(ClassOf(child).c_str(), "Button") == 0 && TextOf(child) == text) return child;
  }
  throw Failure{"no button reading \"" + std::string(text) + "\""};
}

std::string CentreOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return std::to_string((r.left + r.right) / 2) + " " + std::to_string((r.top + r.bottom) / 2);
}

std::string GridText() {
  const Controls controls;
  std::string grid;
  for (int g = 0; g < quorvel::kCells; ++g) {
    const int row = g / 9;
    const int col = g % 9;
    const std::string text =
        TextOf(controls.Cell(quorvel::BoxAt(row, col), quorvel::IndexAt(row, col)));
    grid += text.empty() ? '.' : text.size() == 1 ? text[0] : '?';
  }
  return grid;
}

// The visible dialogs (class #32770) of the main window's process, optionally only those
// captioned `title`.
std::vector<HWND> Dialogs(std::optional<std::string_view> title) {
  HWND main = MainWindow();
  if (main == nullptr) return {};
  struct Search {
    DWORD process;
    std::vector<HWND> found;
  } search{};
  GetWindowThreadProcessId(main, &search.process);
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == s->process && IsWindowVisible(window) && ClassOf(window) == "#32770")
          s->found.push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!title) return search.found;
  std::vector<HWND> titled;
  for (HWND dialog : search.found) {
    if (TextOf(dialog) == *title) titled.push_back(dialog);
  }
  return titled;
}

HWND Dialog(std::string_view title) {
  const auto found = Dialogs(title);
  if (found.empty()) throw Failure{"no dialog captioned \"" + std::string(title) + "\""};
  return found.front();
}

std::string DialogTexts(HWND dialog) {
  std::string texts;
  std::string buttons;
  for (HWND child : Children(dialog)) {
    if (!IsWindowVisible(child)) continue;
    const std::string kind = ClassOf(child);
    const std::string text = TextOf(child);
    if (_stricmp(kind.c_str(), "Static") == 0 && !text.empty()) {
      texts += (texts.empty() ? "" : " | ") + text;
    } else if (_stricmp(kind.c_str(), "Button") == 0) {
      buttons += (buttons.empty() ? "" : " | ") + text;
    }
  }
  return texts + " [" + buttons + "]";
}

// Calls `probe` every 50 ms until it returns a text, for at most `seconds`; the last failure is
// reported when time runs out.
template <typename Probe>
std::string WaitFor(double seconds, Probe probe) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    std::string last;
    try {
      if (std::optional<std::string> done = probe(last)) return *done;
    } catch (const Failure& failure) {
      last = failure.what;
    }
    if (std::chrono::steady_clock::now() >= end) {
      char bound[32];
      std::snprintf(bound, sizeof bound, "%g", seconds);
      throw Failure{std::string("timed out after ") + bound + " s: " + last};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string Focus() {
  HWND main = RequireMainWindow();
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(main, nullptr), &info) || !info.hwndFocus)
    return "none";
  const Controls controls;
  for (int box = 1; box <= 9; ++box) {
    for (int index = 0; index <= 8; ++index) {
      if (controls.Cell(box, index) == info.hwndFocus)
        return "cell " + std::to_string(box) + " " + std::to_string(index);
    }
  }
  if (_stricmp(ClassOf(info.hwndFocus).c_str(), "Button") == 0)
    return "button " + TextOf(info.hwndFocus);
  return ClassOf(info.hwndFocus);
}

class Commands {
 public:
  explicit Commands(std::vector<std::string> args) : args_(std::move(args)) {}

  bool More() const { return next_ < args_.size(); }
  std::string Text() {
    if (!More()) throw Failure{"missing argument"};
    return args_[next_++];
  }
  int Number() { return std::atoi(Text().c_str()); }
  double Seconds() { return std::atof(Text().c_str()); }

  std::string Run(const std::string& command) {
    if (command == "wait-window") {
      return WaitFor(Seconds(), [](std::string&) -> std::optional<std::string> {
        HWND main = MainWindow();
        if (main == nullptr || !IsWindowVisible(main)) return std::nullopt;
        RECT r;
        GetClientRect(main, &r);
        POINT origin{0, 0};
        ClientToScreen(main, &origin);
        return std::to_string(r.right) + "x" + std::to_string(r.bottom) + "+" +
               std::to_string(origin.x) + "+" + std::to_string(origin.y);
      });
    }
    if (command == "wait-gone") {
      return WaitFor(Seconds(), [](std::string& last) -> std::optional<std::string> {
        last = "the window is still there";
        if (MainWindow() != nullptr) return std::nullopt;
        return "gone";
      });
    }
    if (command == "close") {
      PostMessageW(RequireMainWindow(), WM_CLOSE, 0, 0);
      return "closing";
    }
    if (command == "point") {
      const int box = Number();
      return CentreOf(Cell(box, Number()));
    }
    if (command == "button-point") return CentreOf(ButtonReading(RequireMainWindow(), Text()));
    if (command == "cell") {
      const int box = Number();
      return TextOf(Cell(box, Number()));
    }
    if (command == "grid") return GridText();
    if (command == "wait-grid") {
      const std::string expected = Text();
      return WaitFor(Seconds(), [&](std::string& last) -> std::optional<std::string> {
        last = GridText();
        if (last != expected) {
          last = "the grid reads " + last;
          return std::nullopt;
        }
        return last;
      });
    }
    if (command == "wait-cell") {
      const int box = Number();
      const int index = Number();
      const std::string expected = Text();
      return WaitFor(Seconds(), [&](std::string& last) -> std::optional<std::string> {
        last = TextOf(Cell(box, index));
        if (last != expected) {
          last = "the cell reads \"" + last + "\"";
          return std::nullopt;
        }
        return last;
      });
    }
    if (command == "wait-label") {
      const std::string name = Text();
      const std::string expected = Text();
      return WaitFor(Seconds(), [&](std::string& last) -> std::optional<std::string> {
        last = TextOf(Controls().Label(name));
        if (last != expected) {
          last = name + " reads \"" + last + "\"";
          return std::nullopt;
        }
        return last;
      });
    }
    if (command == "focus") return Focus();
    if (command == "wait-box") {
      const std::string title = Text();
      return WaitFor(Seconds(), [&](std::string&) -> std::optional<std::string> {
        const auto found = Dialogs(title);
        if (found.empty()) throw Failure{"no dialog captioned \"" + title + "\""};
        return DialogTexts(found.front());
      });
    }
    if (command == "wait-no-box") {
      return WaitFor(Seconds(), [](std::string& last) -> std::optional<std::string> {
        const auto found = Dialogs(std::nullopt);
        if (found.empty()) return "no dialog";
        last = "a dialog is open: \"" + TextOf(found.front()) + "\"";
        return std::nullopt;
      });
    }
    if (command == "press") {
      const std::string title = Text();
      HWND button = ButtonReading(Dialog(title), Text());
      // Posted: the press may close the dialog, and the program answers after that.
      PostMessageW(button, BM_CLICK, 0, 0);
      return "pressed";
    }
    if (command == "set-box-text") {
      const std::string title = Text();
      const std::string text = Text();
      for (HWND child : Children(Dialog(title))) {
        if (_stricmp(ClassOf(child).c_str(), "Edit") != 0) continue;
        const std::wstring wide = Widen(text);
        DWORD_PTR result = 0;
        SendMessageTimeoutW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                            SMTO_ABORTIFHUNG, 5000, &result);
        return "set";
      }
      throw Failure{"no edit box in the dialog \"" + title + "\""};
    }
    throw Failure{"unknown command " + command};
  }

 private:
  std::vector<std::string> args_;
  std::size_t next_ = 0;
};

// One line per command: a line break inside a text is written "\n" (a CR before it dropped).
void PrintLine(std::string_view line) {
  std::string out;
  for (std::size_t n = 0; n < line.size(); ++n) {
    if (line[n] == '\r' && n + 1 < line.size() && line[n + 1] == '\n') continue;
    if (line[n] == '\n') {
      out += "\\n";
    } else {
      out += line[n];
    }
  }
  out += '\n';
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // Coordinates in real pixels, whatever the DPI.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  std::vector<std::string> args;
  for (int n = 1; n < argc; ++n) args.push_back(Narrow(argv[n]));
  Commands commands(std::move(args));
  std::string command;
  try {
    while (commands.More()) {
      command = commands.Text();
      PrintLine(commands.Run(command));
    }
  } catch (const Failure& failure) {
    PrintLine("FAIL: " + command + ": " + failure.what);
    return 1;
  }
  return 0;
}
