// SPDX-License-Identifier: MIT
// Prints the page's #app element as the built index.html holds it: the window of a program just
// started (form_markup.h), inert until the program takes it, with the name of its markup. Run
// under node at build time by write-page.cmake.
#include <cstdio>
#include <string>

#include "batch/headless_window_system.h"
#include "web/form_markup.h"

int main() {
  // A window system with nothing on a screen (header only), as a program just started has it.
  const quorvel::HeadlessWindowSystem window;
  const std::string markup = quorvel::FormMarkup(window);
  const std::string app = R"(<div id="app" inert data-form=")" + quorvel::FormMarkupId(markup) +
                          R"(">)" + markup + "</div>\n";
  return std::fputs(app.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
