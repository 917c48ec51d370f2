// SPDX-License-Identifier: MIT
// quorvel-sudoku on Linux: runs the command-line modes (src/batch) itself, and for the window
// becomes the window program, quorvel-sudoku-window (src/qt/main.cpp), with the same arguments.
//
// This program links no Qt: a run of --solve does not load the window toolkit's libraries, whose
// loading and relocation took about 30 ms of every run. The window program lies beside this one in
// the build tree, and in QUORVEL_WINDOW_DIR (relative to this program's folder) once installed.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "batch/command_line.h"

namespace {

constexpr const char* kWindowProgram = "quorvel-sudoku-window";

// The stop signal that came (SIGINT, SIGTERM), 0 while none has. A signal handler may do no more
// than store into a lock-free atomic, so this one value lives outside the run, which asks it.
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void NoteStop(int signal) {
  stopSignal.store(signal, std::memory_order_relaxed);
}

int StopStatus() {
  const int signal = stopSignal.load(std::memory_order_relaxed);
  return signal == 0 ? 0 : 128 + signal;  // as a shell reports a program the signal ended
}

// The command-line modes: they need no display.
int RunCommandLine(const std::vector<std::string>& args) {
  // A reader that goes away (| head) makes writes fail with EPIPE, which ends the run quietly.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl+C and SIGTERM end a run after its last whole line. Without SA_RESTART, the signal ends
  // the reading thread's wait for input (EINTR); the run's other threads are started with both
  // signals held back, and the reading thread takes them once they are all started.
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  sigset_t stops;
  sigemptyset(&stops);
  for (const int signal : {SIGINT, SIGTERM}) {
    sigaction(signal, &action, nullptr);
    sigaddset(&stops, signal);
  }
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  quorvel::Console console;
  console.errIsTerminal = isatty(fileno(stderr)) == 1;
  console.outIsTerminal = isatty(fileno(stdout)) == 1;
  console.inIsTerminal = isatty(fileno(stdin)) == 1;
  console.outClosed = fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF;
  console.acceptStop = [stops] { pthread_sigmask(SIG_UNBLOCK, &stops, nullptr); };
  console.stopStatus = StopStatus;
  console.isOutput = [](std::FILE* file) {
    struct stat in {};
    struct stat out {};
    return fstat(fileno(file), &in) == 0 && fstat(fileno(stdout), &out) == 0 &&
           S_ISREG(out.st_mode) && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  };
  const int status = quorvel::RunCommandLine(args, console);
  // A signal held back in a mode without a run (--help) comes now, and still counts.
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  return StopStatus() != 0 ? StopStatus() : status;
}

// Replaces this process with the window program; returns only when none could be started.
int StartWindow(char* argv[]) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !self.is_absolute()) {
    // Without its own folder the search would fall back on the current folder's files.
    std::fprintf(stderr, "quorvel-sudoku: cannot find the window program: /proc/self/exe: %s\n",
                 error ? error.message().c_str() : "not an absolute path");
    return quorvel::kExitFailure;
  }
  // Each place tried, with the reason it failed there: the file may be in one place and not run.
  std::string tried;
  for (const std::filesystem::path& folder :
       {self.parent_path(), self.parent_path() / QUORVEL_WINDOW_DIR}) {
    const std::filesystem::path program = (folder / kWindowProgram).lexically_normal();
    execv(program.c_str(), argv);
    tried += "\n  " + program.string() + ": " + std::strerror(errno);
  }
  std::fprintf(stderr, "quorvel-sudoku: cannot start the window program %s; looked for:%s\n",
               kWindowProgram, tried.c_str());
  return quorvel::kExitFailure;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
      quorvel::WantsCommandLine(args)) {
    return RunCommandLine(args);
  }
  return StartWindow(argv);
}
