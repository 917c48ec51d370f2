// SPDX-License-Identifier: MIT
#include "line_solver.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "board/geometry.h"
#include "board/grid.h"
#include "logic/logic.h"
#include "solver/completion.h"
#include "solver/solve.h"

namespace quorvel {
namespace {

Grid ReadLineGrid(std::string_view text) {
  Grid grid{};
  for (int g = 0; g < kCells; ++g) {
    const char c = text[static_cast<std::size_t>(g)];
    grid[static_cast<std::size_t>(g)] =
        static_cast<std::uint8_t>(c >= '1' && c <= '9' ? c - '0' : 0);
  }
  return grid;
}

void AppendCells(const Grid& grid, std::string& out) {
  for (const std::uint8_t d : grid) out += d == 0 ? '.' : static_cast<char>('0' + d);
}

void AppendRating(const logic::RateOutcome& rated, std::string& out) {
  if (rated.status != logic::RateStatus::Rated) {
    out.append("-\t").append(rated.reason);
    return;
  }
  out += logic::FormatRating(rated.rating);
  out += '\t';
  // The first of the hardest steps: the one that gives the puzzle its ER.
  const auto hardest = std::max_element(
      rated.path.begin(), rated.path.end(),
      [](const logic::Step& a, const logic::Step& b) { return a.difficulty < b.difficulty; });
  out += hardest == rated.path.end() ? std::string("-") : logic::StepName(*hardest);
}

}  // namespace

void SolveLine(std::string_view grid, const Columns& columns, std::string& out) {
  const Grid cells = ReadLineGrid(grid);
  const SolveOutcome outcome = Solve(cells);
  AppendCells(outcome.digits, out);
  out += '\t';
  out += AnswerText(outcome);
  if (columns.count) {
    out += '\t';
    out += SolutionCount(cells);
  }
  if (columns.rate) {
    out += '\t';
    AppendRating(logic::Rate(cells), out);
  }
  out += '\n';
}

void ExplainLine(std::string_view grid, std::string& out) {
  const Grid cells = ReadLineGrid(grid);
  out += "# ";
  AppendCells(cells, out);
  out += '\n';
  const logic::RateOutcome rated = logic::Rate(cells);
  if (rated.status == logic::RateStatus::Rated || rated.status == logic::RateStatus::Unfinished) {
    int number = 0;
    for (const logic::Step& step : rated.path) {
      out.append(std::to_string(++number))
          .append("\t")
          .append(logic::FormatDifficulty(step.difficulty))
          .append("\t")
          .append(logic::StepName(step))
          .append("\t")
          .append(logic::Moves(step))
          .append("\t")
          .append(logic::Sentence(step))
          .append("\n");
    }
  }
  out +=
      rated.status == logic::RateStatus::Rated ? logic::FormatRating(rated.rating) : rated.reason;
  out += "\n\n";
}

std::string_view SolutionCount(const Grid& grid) {
  SlotGrid slots{};
  for (int g = 0; g < kCells; ++g) {
    slots[kGridToSlot[static_cast<std::size_t>(g)]] = grid[static_cast<std::size_t>(g)];
  }
  switch (CountCompletions(slots, 2)) {
    case 0:
      return "0";
    case 1:
      return "1";
    default:
      return "2+";
  }
}

}  // namespace quorvel
