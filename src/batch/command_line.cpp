// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <thread>

namespace quorvel {
namespace {

// Decides whether the arguments ask for a command-line run, then parses them into a RunOptions and
// hands it to RunSolve. Parsing goes left to right and stops at the first bad argument; which
// options may be combined is checked only once all are read. Errors go to console.err with
// kExitFailure, while help and version text go to console.out.
constexpr std::array<std::string_view, 7> kOptions{"--solve",   "--explain", "--count",  "--rate",
                                                   "--threads", "--help",    "--version"};
constexpr int kMaxThreads = 1024;

// Cuts at the first '=', so "--threads=4" gives "--threads"; without '=', find returns npos and
// the whole argument comes back.
std::string_view OptionName(std::string_view arg) {
  return arg.substr(0, arg.find('='));
}

int UsageError(const Console& console, const std::string& message) {
  std::fprintf(console.err,
               "quorvel-sudoku: %s\nTry 'quorvel-sudoku --help' for more information.\n",
               message.c_str());
  return kExitFailure;
}

// from_chars skips no blanks and takes no '+', and the end check refuses leftovers: "8" gives 8,
// while "8x", " 8", "" and a number too large for int give nullopt.
std::optional<int> ThreadCount(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size() || n < 1 || n > kMaxThreads) {
    return std::nullopt;
  }
  return n;
}

int DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  // hardware_concurrency returns 0 when the count is unknown.
  return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxThreads));
}

}  // namespace

// Only the first argument counts, so a file name placed before the options gives false.
bool WantsCommandLine(std::span<const std::string> args) {
  return !args.empty() &&
         std::find(kOptions.begin(), kOptions.end(), OptionName(args[0])) != kOptions.end();
}

int RunCommandLine(std::span<const std::string> args, const Console& console) {
  bool solve = false;
  bool help = false;
  bool version = false;
  RunOptions options;
  options.threads = DefaultThreads();
  bool optionsEnd = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is kept as a file entry, and after "--" even "--solve" is one.
    if (optionsEnd || arg == "-" || !arg.starts_with("-")) {
      options.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnd = true;
    } else if (arg == "--solve") {
      solve = true;
    } else if (arg == "--explain") {
      options.explain = true;
    } else if (arg == "--count") {
      options.count = true;
    } else if (arg == "--rate") {
      options.rate = true;
    } else if (arg == "--help") {
      help = true;
    } else if (arg == "--version") {
      version = true;
    } else if (OptionName(arg) == "--threads") {
      std::string_view value;
      if (arg.size() > OptionName(arg).size()) {
        // For "--threads=4" this skips 9 characters plus the '='; "--threads=" leaves an empty
        // value, which ThreadCount refuses.
        value = std::string_view(arg).substr(OptionName(arg).size() + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return UsageError(console, "--threads needs a number");
      }
      const std::optional<int> n = ThreadCount(value);
      if (!n) {
        return UsageError(
            console, "--threads needs a number from 1 to 1024, not '" + std::string(value) + "'");
      }
      options.threads = *n;
    } else {
      return UsageError(console, "unknown option '" + arg + "'");
    }
  }
  // Help comes before version and before the combination checks, so "--help --count" still prints
  // the usage.
  if (help) {
    std::fputs(kUsage.data(), console.out);
    return FlushOutput(console) ? kExitOk : kExitFailure;
  }
  if (version) {
    std::fputs("quorvel-sudoku " QUORVEL_VERSION "\n", console.out);
    return FlushOutput(console) ? kExitOk : kExitFailure;
  }
  if (solve && options.explain) return UsageError(console, "--solve and --explain: give one");
  if ((options.count || options.rate) && !solve) {
    return UsageError(console, "--count and --rate go with --solve");
  }
  // If WantsCommandLine accepted the arguments, only a leading --threads can get here.
  if (!solve && !options.explain) {
    return UsageError(console, "--threads goes with --solve or --explain");
  }
  return RunSolve(options, console);
}

}  // namespace quorvel
