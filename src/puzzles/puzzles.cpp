#include "puzzles.h"

namespace quorvel {

// Placeholder bodies until the puzzle library lands.
void LoadPuzzleInfo(PuzzleTable&) {}
void LoadPuzzle(const PuzzleTable&, WindowSystem&, std::int16_t) {}
void LoadCommand(const PuzzleTable&, WindowSystem&, const std::function<void()>&) {}

}  // namespace quorvel
