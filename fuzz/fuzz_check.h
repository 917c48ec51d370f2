// SPDX-License-Identifier: MIT
// Shared helpers of the fuzz targets.
//
// FuzzCheck stops the process with a message when an invariant does not hold: libFuzzer reports
// it as a crash and saves the input, the corpus replay programs fail their ctest entry.
// The two number formats the targets try are the C one (point) and the German one (comma).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "window/numeric.h"

namespace quorvel::fuzz {

inline void FuzzCheck(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline NumberFormat CFormat() {
  return {".", "-", "+"};
}
inline NumberFormat GermanFormat() {
  return {",", "-", "+"};
}

}  // namespace quorvel::fuzz
