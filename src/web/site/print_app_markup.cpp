// SPDX-License-Identifier: MIT
// Prints the page's #app element as the built index.html holds it: the window of a program just
// started (form_markup.h), inert until the program takes it, with the name of its markup. Run
// under node at build time by write-page.cmake.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "web/form_markup.h"
#include "window/window_system.h"

namespace {

// The window's state in memory and nothing on a screen, as a program just started has it.
class NoScreen final : public quorvel::WindowSystem {
 public:
  void RepaintNow() override {}
  void PrintWindow() override {}
  void CloseWindow() override {}
  void MessageBox(std::string_view /*prompt*/, std::optional<std::string_view> /*title*/) override {
  }
  std::string InputBox(std::string_view /*prompt*/, std::string_view /*title*/) override {
    return {};
  }
};

}  // namespace

int main() {
  const NoScreen window;
  const std::string markup = quorvel::FormMarkup(window);
  const std::string app = R"(<div id="app" inert data-form=")" + quorvel::FormMarkupId(markup) +
                          R"(">)" + markup + "</div>\n";
  return std::fputs(app.c_str(), stdout) >= 0 && std::fflush(stdout) == 0 ? 0 : 1;
}
