#include "solver.h"

namespace quorvel {

// Placeholder bodies until the search lands.
void Solver::SolveCommand() {}
Truth Solver::ReadBox(BoxRecord&, const std::int16_t&) { return kTrue; }
void Solver::CheckSolution() {}
Truth Solver::RowsValid(const BoxRecord&, const BoxRecord&, const BoxRecord&) const { return kTrue; }
Truth Solver::ColumnsValid(const BoxRecord&, const BoxRecord&, const BoxRecord&) const { return kTrue; }
Truth Solver::BoxFits(const std::int16_t&) const { return kTrue; }
Truth Solver::BoxFitsRows(const BoxRecord&, const BoxRecord&, const BoxRecord&, const std::int16_t&) const {
  return kTrue;
}
Truth Solver::BoxFitsColumns(const BoxRecord&, const BoxRecord&, const BoxRecord&, const std::int16_t&) const {
  return kTrue;
}
void Solver::SolveBox(const std::int16_t&) {}
void Solver::ClearNonGivens() {}

}  // namespace quorvel
