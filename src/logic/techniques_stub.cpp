// SPDX-License-Identifier: MIT
#include "logic/finder.h"

namespace quorvel::logic {

void FindAlignedTripleExclusion(const Candidates&, FindMode, std::vector<Step>&) {}

}  // namespace quorvel::logic
