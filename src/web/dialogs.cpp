// SPDX-License-Identifier: MIT
#include "dialogs.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web/form_markup.h"

namespace {

// Shows the dialog modal with its title and text and waits for it to close. The result: for the
// input box its field"s text on OK as a malloc"d UTF-8 text (length in *length), else 0.
// JavaScript inside the macros, kept as written.
// clang-format off
EM_ASYNC_JS(char*, quorvel_show_dialog,
            (const char* id, const char* title, int titleLength, const char* text,
             int textLength, int* length),
            {
              const page = Module.quorvelPage;
              const dialog = document.getElementById(UTF8ToString(id));
              if (!dialog) return 0;
              const part = (className) => dialog.querySelector("." + className);
              const field = part(page.dialogFieldClass);
              const ok = part(page.dialogOkClass);
              const cancel = part(page.dialogCancelClass);
              part(page.dialogTitleClass).textContent = UTF8ToString(title, titleLength);
              part(page.dialogTextClass).textContent = UTF8ToString(text, textLength);
              const before = document.activeElement;
              dialog.returnValue = "";
              ok.onclick = () => dialog.close("ok");
              if (cancel) cancel.onclick = () => dialog.close("cancel");
              if (field) {
                field.value = "";
                field.onkeydown = (event) => {
                  if (event.key === "Enter") {
                    event.preventDefault();
                    dialog.close("ok");
                  }
                };
              }
              // The page's script drops the person's input to the program while this counts.
              Module.quorvelWaiting = (Module.quorvelWaiting || 0) + 1;
              await new Promise((resolve) => {
                dialog.addEventListener("close", resolve, {once : true});
                dialog.showModal();
                (field || ok).focus();
              });
              Module.quorvelWaiting--;
              if (before && before.isConnected && before.focus) before.focus();
              if (!field || dialog.returnValue !== "ok") return 0;
              const value = field.value;
              const size = lengthBytesUTF8(value);
              const result = _malloc(size + 1);
              if (!result) return 0;  // a field of gigabytes: taken as Cancel
              stringToUTF8(value, result, size + 1);
              HEAP32[length >> 2] = size;
              return result;
            });
// clang-format on

struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

int Length(std::string_view text) {
  return static_cast<int>(text.size());
}

}  // namespace

namespace quorvel {

void ShowMessageDialog(std::string_view title, std::string_view message) {
  int length = 0;
  const std::string id(kMessageDialogId);
  const std::unique_ptr<char, FreeText> unused(quorvel_show_dialog(
      id.c_str(), title.data(), Length(title), message.data(), Length(message), &length));
}

std::optional<std::string> ShowInputDialog(std::string_view title, std::string_view prompt) {
  int length = 0;
  const std::string id(kInputDialogId);
  const std::unique_ptr<char, FreeText> typed(quorvel_show_dialog(
      id.c_str(), title.data(), Length(title), prompt.data(), Length(prompt), &length));
  if (!typed) return std::nullopt;
  return std::string(typed.get(), static_cast<std::size_t>(length));
}

}  // namespace quorvel
