// SPDX-License-Identifier: MIT
#include "hints.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

#include "board/geometry.h"
#include "logic/candidates.h"
#include "logic/logic.h"
#include "logic/step.h"
#include "solver/completion.h"

// GCC 12 warns, wrongly, of overlapping copies in `"text" + std::string` once inlined (its bug
// 105651); the messages below are built that way.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace quorvel {
namespace {

using logic::Step;
using logic::Technique;

// The window stops at the dynamic forcing chains (+): the nested levels can take seconds to
// minutes on the few grids that need them, and the window answers at once. The command line's
// --rate and --explain search every level.
constexpr logic::SearchDepth kWindowDepth{0};
constexpr std::string_view kTooDeep =
    "the next digit needs nested forcing chains, a search too long for the window.";

// The steps from the grid up to and including its first placement, or why there are none.
struct HintPath {
  std::string problem;  // empty when the steps lead to a placement
  std::vector<Step> steps;
};

std::string Sentence(std::string text) {
  if (!text.empty() && text.back() != '.') text += '.';
  return text;
}

// Why a grid has no path: no solution, several, or the engine has no step.
std::string Problem(const logic::RateOutcome& outcome) {
  switch (outcome.status) {
    case logic::RateStatus::SeveralSolutions: {
      if (outcome.differing.empty()) break;
      const auto cell = static_cast<std::size_t>(outcome.differing.front());
      const int a = std::min(outcome.solution[cell], outcome.otherSolution[cell]);
      const int b = std::max(outcome.solution[cell], outcome.otherSolution[cell]);
      return "This puzzle has several solutions: " + logic::CellName(static_cast<int>(cell)) +
             " can be " + std::to_string(a) + " or " + std::to_string(b) + ".";
    }
    case logic::RateStatus::Unfinished:
      return "No hint: " + std::string(kTooDeep);
    case logic::RateStatus::Rated:
      return "The puzzle is solved.";
    case logic::RateStatus::NoSolution:
    case logic::RateStatus::NotAGrid:
      break;
  }
  return Sentence(outcome.reason);
}

HintPath PathToPlacement(const Grid& grid) {
  HintPath path;
  SlotGrid slots{};
  bool full = true;
  for (int g = 0; g < kCells; ++g) {
    const std::uint8_t d = grid[static_cast<std::size_t>(g)];
    slots[kGridToSlot[static_cast<std::size_t>(g)]] = d;
    full = full && d != 0;
  }
  if (full || CountCompletions(slots, 2) != 1) {
    // A solved grid rates with no step; the others give the engine's reason.
    path.problem = Problem(logic::Rate(grid, kWindowDepth));
    return path;
  }
  logic::Candidates candidates(grid);
  while (!candidates.Solved()) {
    std::optional<Step> step = logic::NextStep(candidates, kWindowDepth);
    if (!step) {
      path.problem = "No hint: " + std::string(kTooDeep);
      return path;
    }
    const bool places = !step->placements.empty();
    logic::Apply(candidates, *step);
    path.steps.push_back(std::move(*step));
    if (places) return path;
  }
  path.problem = "The puzzle is solved.";
  return path;
}

// The technique's name as a phrase in a sentence: lower case, but for names of their own
// (X-Wing, Nishio); the types of unique rectangles and graves keep their number.
std::string LowerName(const Step& step) {
  std::string name = logic::StepName(step);
  std::string out;
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t end = std::min(name.find(' ', at), name.size());
    std::string word = name.substr(at, end - at);
    const bool own = word.find('-') != std::string::npos || word == "Nishio";
    if (!own) {
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    out += (out.empty() ? "" : " ") + word;
    at = end + 1;
  }
  return out;
}

// "a hidden single", "a pointing pair", "an X-Wing", "cell forcing chains".
std::string Phrase(const Step& step) {
  const bool triple = step.cells.size() == 3;
  switch (step.technique) {
    case Technique::Pointing:
    case Technique::DirectPointing:
      return triple ? "a pointing triple" : "a pointing pair";
    case Technique::Claiming:
    case Technique::DirectClaiming:
      return triple ? "a claiming triple" : "a claiming pair";
    case Technique::DirectHiddenPair:
      return "a hidden pair";
    case Technique::DirectHiddenTriple:
      return "a hidden triple";
    default:
      break;
  }
  std::string name = LowerName(step);
  if (name.ends_with('s')) return name;  // the multiple forcing chains
  const bool vowel = std::string_view("aeioX").find(name.front()) != std::string_view::npos;
  return (vowel ? "an " : "a ") + name;
}

// Where the step works: its first unit, or for a step without one the box of its placement.
std::string Where(const Step& step) {
  if (!step.units.empty()) return " in " + logic::UnitName(step.units.front());
  if (!step.placements.empty() && !logic::IsChaining(step.technique)) {
    return " in box " + std::to_string(BoxAt(step.placements.front().cell / 9,
                                             step.placements.front().cell % 9));
  }
  return "";
}

// The given digits that make a single plain: for a hidden single, one digit `d` that sees each
// other open cell of the unit; for a naked single, one peer holding each other digit. A place or
// digit that an earlier step of the path took away has no such cell, and that step's own cells
// are marked already.
void AddWitnesses(const Grid& grid, const Step& step, std::vector<std::uint8_t>& marked) {
  if (step.placements.empty() || step.cells.empty()) return;
  const int target = step.placements.front().cell;
  const int digit = step.placements.front().digit;
  const auto holder = [&](int cell, int wanted) -> int {
    for (int peer = 0; peer < kCells; ++peer) {
      if (logic::kPeers[static_cast<std::size_t>(cell)].Has(peer) &&
          grid[static_cast<std::size_t>(peer)] == wanted) {
        return peer;
      }
    }
    return -1;
  };
  const auto add = [&](int cell) {
    if (cell >= 0) marked.push_back(static_cast<std::uint8_t>(cell));
  };
  if (step.technique == Technique::HiddenSingle && !step.units.empty()) {
    for (const std::uint8_t cell : logic::kUnitCells[step.units.front()]) {
      if (cell != target && grid[cell] == 0) add(holder(cell, digit));
    }
  } else if (step.technique == Technique::NakedSingle) {
    for (int other = 1; other <= 9; ++other) {
      if (other != digit) add(holder(target, other));
    }
  }
}

// The first of the hardest steps of a path that is not empty.
const Step& Hardest(const std::vector<Step>& path) {
  return *std::max_element(path.begin(), path.end(), [](const Step& a, const Step& b) {
    return a.difficulty < b.difficulty;
  });
}

// The most steps the first rung names one by one.
constexpr std::size_t kHintStepsNamed = 4;

std::string Rating(int tenths) {
  return logic::FormatDifficulty(tenths);
}

}  // namespace

std::string DifficultyWord(int tenths) {
  if (tenths <= 12) return "Easy";
  if (tenths <= 15) return "Medium";
  if (tenths <= 25) return "Hard";
  if (tenths <= 60) return "Fiendish";
  return "Diabolical";
}

HintRung HintFor(const Grid& grid, int rung) {
  HintRung out;
  const HintPath path = PathToPlacement(grid);
  if (!path.problem.empty()) {
    out.message = path.problem;
    return out;
  }
  const Step& last = path.steps.back();
  const logic::Move placement = last.placements.front();
  switch (rung) {
    case 2: {
      // Each step in words; of a long path the first and the last, with the count between them
      // (Explain lists them all): the whole would not fit the label, nor would its marks guide.
      const std::vector<Step>& steps = path.steps;
      const bool whole = steps.size() <= kHintStepsNamed;
      for (std::size_t i = 0; i < steps.size(); ++i) {
        if (!whole && i > 0 && i + 1 < steps.size()) continue;
        if (!whole && i + 1 == steps.size()) {
          out.message += " Then " + std::to_string(steps.size() - 2) +
                         " more steps (Explain lists them) up to the last:";
        }
        const Step& step = steps[i];
        out.message += (out.message.empty() ? "" : " ") + Sentence(logic::Sentence(step));
        out.marked.insert(out.marked.end(), step.cells.begin(), step.cells.end());
        AddWitnesses(grid, step, out.marked);
      }
      // The steps end with the placement, said once.
      const std::string placed =
          logic::CellName(placement.cell) + " is " + std::to_string(placement.digit) + ".";
      if (!out.message.ends_with(placed)) out.message += " So " + placed;
      out.marked.push_back(placement.cell);
      std::sort(out.marked.begin(), out.marked.end());
      out.marked.erase(std::unique(out.marked.begin(), out.marked.end()), out.marked.end());
      out.focus = placement.cell;
      return out;
    }
    case 3:
      out.message = "Hint: " + logic::CellName(placement.cell) + " is " +
                    std::to_string(placement.digit) + ".";
      out.placeCell = placement.cell;
      out.placeDigit = placement.digit;
      return out;
    default: {
      // A long path is named by its first two steps, its last and, when it is harder than
      // those, its hardest: the first are what a person can look for now, and the whole list
      // would not fit the label.
      const std::vector<Step>& steps = path.steps;
      const auto named = [](const Step& step) { return Phrase(step) + Where(step); };
      out.message = "Hint: ";
      if (steps.size() <= kHintStepsNamed) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
          out.message += (i == 0 ? "" : ", then ") + named(steps[i]);
        }
      } else {
        const Step& hardest = Hardest(steps);
        const int namedHardest =
            std::max({steps[0].difficulty, steps[1].difficulty, steps.back().difficulty});
        out.message += named(steps[0]) + ", then " + named(steps[1]) + ", then " +
                       std::to_string(steps.size() - 3) + " more steps";
        if (hardest.difficulty > namedHardest) out.message += ", the hardest " + Phrase(hardest);
        out.message += ", up to " + named(steps.back());
      }
      out.message += ".";
      return out;
    }
  }
}

std::string ExplainText(const Grid& grid) {
  const logic::RateOutcome outcome = logic::Rate(grid, kWindowDepth);
  const bool unfinished = outcome.status == logic::RateStatus::Unfinished;
  if (!unfinished && (outcome.status != logic::RateStatus::Rated || outcome.path.empty())) {
    return Problem(outcome) + "\n";
  }
  std::string text;
  for (std::size_t i = 0; i < outcome.path.size(); ++i) {
    const Step& step = outcome.path[i];
    text += std::to_string(i + 1) + ". " + logic::StepName(step) + " (" + Rating(step.difficulty) +
            "): " + Sentence(logic::Sentence(step)) + "\n";
  }
  if (unfinished) {
    // The steps as far as the window searches, and why they stop; a rating would be too low.
    return text + (text.empty() ? "" : "\n") + "The steps stop here: " + std::string(kTooDeep) +
           "\n";
  }
  const Step& hardest = Hardest(outcome.path);
  const logic::Rating& r = outcome.rating;
  text += "\nDifficulty ER " + Rating(r.er) + " / EP " + Rating(r.ep) + " / ED " + Rating(r.ed) +
          "; the hardest step: " + LowerName(hardest) + "\n";
  text += "In words: " + DifficultyWord(r.er) + " (Sudoku Explainer's scale: Easy up to 1.2, " +
          "Medium to 1.5, Hard to 2.5, Fiendish to 6.0, Diabolical above).\n";
  return text;
}

}  // namespace quorvel
