// SPDX-License-Identifier: MIT
// The basic techniques a dynamic forcing chain (+) applies inside its search.
#include "logic/chain_search.h"

namespace quorvel::logic::chain {

void BasicDeductions(const Candidates&, const Candidates&, std::vector<Deduction>&) {}

}  // namespace quorvel::logic::chain
