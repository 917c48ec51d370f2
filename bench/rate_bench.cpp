// SPDX-License-Identifier: MIT
// rate-bench [--list] [--path N] [--repeat N] FILE: rates every puzzle of FILE with the logic
// engine, on one thread, and compares the ratings with those the file gives.
//
// Input: one puzzle per line, 81 characters in grid-row order ('1'-'9' a given, '.' or '0' a
// blank), optionally followed by white space and a rating `ER/EP/ED` (as Sudoku Explainer's
// serate writes it with --format="%g %r/%p/%d"); a tab instead starts a note, which is ignored
// unless it is such a rating (bench/puzzles/adversarial.txt keeps each grid's answer there). Blank
// lines and lines starting with '#' are skipped; a malformed line is reported on stderr and
// skipped. Output: the share of puzzles whose ER is exact (overall and where the file's ER is at
// most 6.0), within 0.2, EP and ED exact; puzzles per second and the slowest puzzle; the status
// counts; and a table of disagreements by the file's ER against our hardest technique. --list also
// prints each disagreeing puzzle; --path N prints the path of the N-th puzzle (from 1), one step a
// line;
// --repeat N rates the whole file N times more and reports the fastest pass's speed, which keeps
// the figure from a shared machine's interruptions.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "logic/logic.h"

namespace {

using quorvel::Grid;
using namespace quorvel::logic;

struct Entry {
  Grid grid{};
  std::optional<Rating> expected;
  std::string text;
};

std::optional<int> ParseTenths(std::string_view s) {
  // "d.d" or "dd.d"
  const std::size_t dot = s.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 2 != s.size()) return std::nullopt;
  int whole = 0;
  for (std::size_t i = 0; i < dot; ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    whole = whole * 10 + (s[i] - '0');
  }
  const char t = s[dot + 1];
  if (t < '0' || t > '9') return std::nullopt;
  return whole * 10 + (t - '0');
}

std::optional<Rating> ParseRating(std::string_view s) {
  const std::size_t a = s.find('/');
  const std::size_t b = a == std::string_view::npos ? a : s.find('/', a + 1);
  if (b == std::string_view::npos) return std::nullopt;
  const auto er = ParseTenths(s.substr(0, a));
  const auto ep = ParseTenths(s.substr(a + 1, b - a - 1));
  const auto ed = ParseTenths(s.substr(b + 1));
  if (!er || !ep || !ed) return std::nullopt;
  return Rating{*er, *ep, *ed};
}

std::optional<Entry> ParseLine(std::string_view line) {
  if (line.size() < 81) return std::nullopt;
  Entry e;
  for (std::size_t i = 0; i < 81; ++i) {
    const char ch = line[i];
    if (ch >= '1' && ch <= '9') {
      e.grid[i] = static_cast<std::uint8_t>(ch - '0');
    } else if (ch != '.' && ch != '0') {
      return std::nullopt;
    }
  }
  e.text = std::string(line.substr(0, 81));
  std::string_view rest = line.substr(81);
  const bool tab = !rest.empty() && rest.front() == '\t';
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' ')) rest.remove_suffix(1);
  if (!rest.empty()) {
    e.expected = ParseRating(rest.substr(0, rest.find_first_of(" \t")));
    if (!e.expected && !tab) return std::nullopt;
  }
  return e;
}

double Share(int part, int whole) {
  return whole == 0 ? 0.0 : 100.0 * part / whole;
}

std::string HardestName(const RateOutcome& r) {
  const Step* hardest = nullptr;
  for (const Step& s : r.path) {
    if (hardest == nullptr || s.difficulty > hardest->difficulty) hardest = &s;
  }
  if (r.status == RateStatus::Unfinished) return "(unfinished)";
  return hardest == nullptr ? "(none)" : StepName(*hardest);
}

}  // namespace

int main(int argc, char** argv) {
  bool list = false;
  long pathOf = 0;
  long repeat = 0;
  const char* file = nullptr;
  for (int a = 1; a < argc; ++a) {
    const std::string_view arg = argv[a];
    if (arg == "--list") {
      list = true;
    } else if (arg == "--path" && a + 1 < argc) {
      pathOf = std::strtol(argv[++a], nullptr, 10);
    } else if (arg == "--repeat" && a + 1 < argc) {
      repeat = std::strtol(argv[++a], nullptr, 10);
    } else if (file == nullptr && !arg.starts_with("--")) {
      file = argv[a];
    } else {
      std::fprintf(stderr, "usage: rate-bench [--list] [--path N] [--repeat N] FILE\n");
      return 2;
    }
  }
  if (file == nullptr) {
    std::fprintf(stderr, "usage: rate-bench [--list] [--path N] [--repeat N] FILE\n");
    return 2;
  }
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "rate-bench: cannot read %s\n", file);
    return 2;
  }
  std::vector<Entry> entries;
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (line.empty() || line[0] == '#' || line == "\r") continue;
    auto e = ParseLine(line);
    if (!e) {
      std::fprintf(stderr, "%s:%d: not a puzzle line\n", file, lineNumber);
      continue;
    }
    entries.push_back(std::move(*e));
  }

  int rated = 0;
  int withExpected = 0;
  int erExact = 0;
  int within = 0;
  int epExact = 0;
  int edExact = 0;
  int easy = 0;
  int easyExact = 0;
  std::map<RateStatus, int> statuses;
  std::map<std::pair<std::string, std::string>, int> table;
  double total = 0;
  double slowest = 0;
  std::size_t slowestIndex = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const auto start = std::chrono::steady_clock::now();
    const RateOutcome r = Rate(e.grid);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    total += seconds;
    if (seconds > slowest) {
      slowest = seconds;
      slowestIndex = i;
    }
    ++statuses[r.status];
    if (r.status == RateStatus::Rated) ++rated;
    if (static_cast<long>(i) + 1 == pathOf) {
      std::printf("%s %s %s\n", e.text.c_str(), FormatRating(r.rating).c_str(), r.reason.c_str());
      for (const Step& s : r.path) {
        std::printf("  %s %s: %s | %s\n", FormatDifficulty(s.difficulty).c_str(),
                    StepName(s).c_str(), Moves(s).c_str(), Sentence(s).c_str());
      }
    }
    if (!e.expected) continue;
    ++withExpected;
    const Rating& x = *e.expected;
    const bool exact = r.status == RateStatus::Rated && r.rating.er == x.er;
    erExact += exact;
    within += r.status == RateStatus::Rated && std::abs(r.rating.er - x.er) <= 2;
    // EP and ED are settled once the path has placed a digit, even if it ends unfinished later.
    const bool placed = std::any_of(r.path.begin(), r.path.end(),
                                    [](const Step& s) { return !s.placements.empty(); });
    const bool settled =
        r.status == RateStatus::Rated || (r.status == RateStatus::Unfinished && placed);
    epExact += settled && r.rating.ep == x.ep;
    edExact += settled && r.rating.ed == x.ed;
    if (x.er <= 60) {
      ++easy;
      easyExact += exact;
    }
    if (!exact) {
      ++table[{FormatDifficulty(x.er), HardestName(r)}];
      if (list) {
        std::printf("%zu %s SE %s ours %s %s\n", i + 1, e.text.c_str(), FormatRating(x).c_str(),
                    FormatRating(r.rating).c_str(), r.reason.c_str());
      }
    }
  }
  for (long pass = 0; pass < repeat; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (const Entry& e : entries) (void)Rate(e.grid);
    total = std::min(
        total, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  const int n = static_cast<int>(entries.size());
  std::printf("puzzles %d, rated %d, unfinished %d, no solution %d, several solutions %d\n", n,
              rated, statuses[RateStatus::Unfinished], statuses[RateStatus::NoSolution],
              statuses[RateStatus::SeveralSolutions]);
  if (withExpected > 0) {
    std::printf("ER exact %.1f %% (%d/%d); on SE ER <= 6.0: %.1f %% (%d/%d)\n",
                Share(erExact, withExpected), erExact, withExpected, Share(easyExact, easy),
                easyExact, easy);
    std::printf("ER within 0.2 %.1f %%; EP exact %.1f %%; ED exact %.1f %%\n",
                Share(within, withExpected), Share(epExact, withExpected),
                Share(edExact, withExpected));
  }
  std::printf("%.0f puzzles/s on one thread (%.3f s in all); slowest %.3f s: puzzle %zu\n",
              total > 0 ? n / total : 0.0, total, slowest, slowestIndex + 1);
  if (!table.empty()) {
    std::printf("disagreements: SE's ER, our hardest step, puzzles\n");
    for (const auto& [key, count] : table) {
      std::printf("  %5s  %-40s %d\n", key.first.c_str(), key.second.c_str(), count);
    }
  }
  return 0;
}
