// SPDX-License-Identifier: MIT
// Prints the numbers and names the page's scripts share with the program (page_constants.h), one
// JSON object, which write-loader.cmake puts into the loader at build time. Run under node.
#include <cstdio>
#include <string>

#include "web/page_constants.h"

int main() {
  const std::string constants = quorvel::PageConstants() + "\n";
  return std::fputs(constants.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
