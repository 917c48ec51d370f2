// SPDX-License-Identifier: MIT
// Prints the page's #app element as the built index.html holds it: the window of a program just
// started (form_markup.h), inert until the program takes it, with the name of its markup. Run
// under node at build time by write-page.cmake.
#include <cstdio>
#include <string>

#include "web/form_markup.h"
#include "window/window_store.h"

int main() {
  // The window's state as a program just started has it.
  const quorvel::WindowStore store;
  const std::string markup = quorvel::FormMarkup(store);
  const std::string app = R"(<div id="app" inert data-form=")" + quorvel::FormMarkupId(markup) +
                          R"(">)" + markup + "</div>\n";
  return std::fputs(app.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
