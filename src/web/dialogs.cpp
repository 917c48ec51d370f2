// SPDX-License-Identifier: MIT
#include "dialogs.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "web/form_markup.h"

namespace {

// Shows the dialog modal with its title and text and waits for it to close. The result: for a
// dialog with a field its text on OK as a malloc"d UTF-8 text (length in *length), else 0.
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
              // Explain's text stands in a read-only text area, which shows its value.
              const shown = part(page.dialogTextClass);
              if (shown.tagName === "TEXTAREA") {
                shown.value = UTF8ToString(text, textLength);
              } else {
                shown.textContent = UTF8ToString(text, textLength);
              }
              const before = document.activeElement;
              dialog.returnValue = "";
              ok.onclick = () => dialog.close("ok");
              if (cancel) cancel.onclick = () => dialog.close("cancel");
              if (field) {
                field.value = "";
                // Enter is OK in a line; in the box of several lines it is a new line.
                field.onkeydown = (event) => {
                  if (event.key === "Enter" && field.tagName === "INPUT") {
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
                // A text area shown anew starts at its top.
                if (shown.tagName === "TEXTAREA") {
                  shown.setSelectionRange(0, 0);
                  shown.scrollTop = 0;
                }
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

// A dialog without a field (the message box, Explain): returns when it closes.
void ShowTextDialog(std::string_view dialog, std::string_view title, std::string_view text) {
  int length = 0;
  const std::string id(dialog);
  const std::unique_ptr<char, FreeText> unused(quorvel_show_dialog(
      id.c_str(), title.data(), Length(title), text.data(), Length(text), &length));
}

// The dialog with a field (the input box, the paste box): the typed text on OK, nothing else.
std::optional<std::string> ShowFieldDialog(std::string_view dialog, std::string_view title,
                                           std::string_view prompt) {
  int length = 0;
  const std::string id(dialog);
  const std::unique_ptr<char, FreeText> typed(quorvel_show_dialog(
      id.c_str(), title.data(), Length(title), prompt.data(), Length(prompt), &length));
  if (!typed) return std::nullopt;
  return std::string(typed.get(), static_cast<std::size_t>(length));
}

}  // namespace

namespace quorvel {

void ShowMessageDialog(std::string_view title, std::string_view message) {
  ShowTextDialog(kMessageDialogId, title, message);
}

std::optional<std::string> ShowInputDialog(std::string_view title, std::string_view prompt) {
  return ShowFieldDialog(kInputDialogId, title, prompt);
}

void ShowExplainDialog(std::string_view title, std::string_view text) {
  ShowTextDialog(kExplainDialogId, title, text);
}

std::optional<std::string> ShowPasteDialog(std::string_view title, std::string_view prompt) {
  return ShowFieldDialog(kPasteDialogId, title, prompt);
}

}  // namespace quorvel
