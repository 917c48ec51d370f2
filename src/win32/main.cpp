// SPDX-License-Identifier: MIT
// Quorvel Sudoku Solver on Windows: builds the window, wires the window object (frmMain) to it,
// runs Form_Load, shows the window and runs its messages until the window is gone. Asked on the
// command line (--solve and the rest, src/batch), it creates no window and solves files instead.
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// <shellapi.h> needs <windows.h> before it.
#include <shellapi.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "batch/command_line.h"
#include "ui/frm_main.h"
#include "win32/text.h"
#include "win32/win32_window_system.h"

namespace {

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; argv != nullptr && i < count; ++i) args.push_back(quorvel::Narrow(argv[i]));
  LocalFree(argv);
  return args;
}

// A stop asked for on the console (Ctrl+C, Ctrl+Break), and the thread that reads the input. The
// console's handler runs on a thread of its own that the system starts, and can reach the run
// only through values outside it: these two.
std::atomic<bool> stopAsked{false};
std::atomic<HANDLE> readingThread{nullptr};

BOOL WINAPI NoteStop(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  stopAsked.store(true);
  // A read from a pipe or the console that is waiting for input ends now.
  if (const HANDLE reader = readingThread.load(); reader != nullptr) CancelSynchronousIo(reader);
  return TRUE;
}

bool StandardHandleValid(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// A program of the GUI subsystem gets no console of its own. Handles it inherited (a pipe, a
// redirect) are used as they are; the ones missing go to the console it was started from, when
// there is one. Then all three are binary: the run reads CR LF itself and writes LF. Fills in
// whether standard output leads anywhere and whether standard input is the console.
void ConnectConsole(quorvel::Console& console) {
  const bool in = StandardHandleValid(STD_INPUT_HANDLE);
  const bool out = StandardHandleValid(STD_OUTPUT_HANDLE);
  const bool err = StandardHandleValid(STD_ERROR_HANDLE);
  if (!(in && out && err) && AttachConsole(ATTACH_PARENT_PROCESS)) {
    // A stream that cannot be reopened stays as it was, and what is written to it is lost.
    if (!in) console.inIsTerminal = std::freopen("CONIN$", "r", stdin) != nullptr;
    if (!out) console.outClosed = std::freopen("CONOUT$", "w", stdout) == nullptr;
    if (!err) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
  } else if (!out) {
    console.outClosed = true;
  }
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

int RunCommandLine(const std::vector<std::string>& args) {
  quorvel::Console console;
  ConnectConsole(console);
  console.open = [](const std::string& name) {
    return _wfopen(quorvel::Widen(name).c_str(), L"rb");
  };
  DWORD mode = 0;
  console.errIsTerminal = GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
  console.outIsTerminal = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) != 0;
  console.inIsTerminal =
      console.inIsTerminal || GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  SetConsoleCtrlHandler(NoteStop, TRUE);
  console.acceptStop = [] {
    HANDLE self = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0,
                        FALSE, DUPLICATE_SAME_ACCESS) != 0) {
      readingThread.store(self);
    }
  };
  // 130 for either key, as POSIX shells report an interrupted program.
  console.stopStatus = [] { return stopAsked.load() ? 130 : 0; };
  console.isOutput = [](std::FILE* file) {
    const auto in = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    FILE_ID_INFO a{};
    FILE_ID_INFO b{};
    if (GetFileType(out) != FILE_TYPE_DISK ||
        GetFileInformationByHandleEx(in, FileIdInfo, &a, sizeof a) == 0 ||
        GetFileInformationByHandleEx(out, FileIdInfo, &b, sizeof b) == 0) {
      return false;
    }
    // Wine gives no volume (0) for a handle inherited from a Unix redirect; Windows always does.
    const bool sameVolume = a.VolumeSerialNumber == b.VolumeSerialNumber ||
                            a.VolumeSerialNumber == 0 || b.VolumeSerialNumber == 0;
    return sameVolume && std::memcmp(&a.FileId, &b.FileId, sizeof a.FileId) == 0;
  };
  return quorvel::RunCommandLine(args, console);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  if (const std::vector<std::string> args = Arguments(); quorvel::WantsCommandLine(args)) {
    return RunCommandLine(args);
  }
  quorvel::Win32WindowSystem ws;  // at the monitor's DPI (the manifest asks for per-monitor v2)
  const quorvel::frmMain form{ws};
  ws.Start();
  MSG message{};
  while (ws.IsOpen() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (ws.HandleDialogKeys(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
