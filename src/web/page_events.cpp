// SPDX-License-Identifier: MIT
#include "page_events.h"

#include <emscripten.h>
#include <emscripten/val.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "web/page_constants.h"
#include "web/web_window_system.h"
#include "window/shown_window.h"

namespace {

struct FreeText {
  void operator()(char* text) const { std::free(text); }
};

// A text the page put in the program's memory with malloc (UTF-8, `length` bytes, NUL inside
// allowed); freed here.
std::string_view TakeText(const std::unique_ptr<char, FreeText>& text, int length) {
  if (!text || length <= 0) return {};
  return {text.get(), static_cast<std::size_t>(length)};
}

// JavaScript inside the macros, kept as written. Each finds the numbers and names it shares with
// the program in Module.quorvelPage (page_constants.h).
// clang-format off
EM_JS(void, quorvel_share_page, (const char* constants), {
  Module.quorvelPage = JSON.parse(UTF8ToString(constants));
});

// The listeners. `ws` is the window system's address, handed back to the entry points below.
EM_JS(void, quorvel_install_listeners, (void* ws), {
  const page = Module.quorvelPage;
  const client = document.getElementById(page.clientId);
  if (!client) return;
  // A handler of the program waits in one of its dialogs (src/web/dialogs.cpp counts them). The
  // rest of a waiting handler runs in the microtask that follows the dialog's closing, before any
  // other event: so no event comes between.
  const running = () => Module.quorvelWaiting > 0;
  const call = (name, ...args) =>
      Module.ccall(name, "number", args.map(() => "number"), args, {async : true});
  // Calls the entry point with `numbers`, then the text put into the program's memory as UTF-8 (a
  // lone surrogate becomes U+FFFD) as address and length in bytes; the callee frees it. The
  // browser's encoder takes a megabyte in a millisecond. When the memory cannot take the text (a
  // paste of gigabytes) the text is dropped: nothing is written at address 0, where the program's
  // own data lies, nothing is called, and the answer is null.
  const encoder = new TextEncoder();
  const callWithText = (name, numbers, value) => {
    const bytes = encoder.encode(value);
    const address = _malloc(bytes.length + 1);
    if (!address) return null;
    HEAPU8.set(bytes, address);  // HEAPU8 read after _malloc, which may grow the memory
    HEAPU8[address + bytes.length] = 0;
    return call(name, ws, ...numbers, address, bytes.length);
  };
  const slotOf = (target) => {
    if (!target || !target.classList || !target.classList.contains(page.cellClass)) return -1;
    return Number(target.getAttribute(page.slotAttribute));
  };
  client.addEventListener("input", (event) => {
    const slot = slotOf(event.target);
    if (slot < 0) return;
    if (running()) {
      Module.quorvelDroppedEdits = true;
      return;
    }
    call("quorvel_cell_input", ws, slot);
  });
  client.addEventListener("click", (event) => {
    const button = event.target.closest("button[" + page.buttonAttribute + "]");
    if (!button || running()) return;
    call("quorvel_click", ws, Number(button.getAttribute(page.buttonAttribute)));
  });
  client.addEventListener("paste", (event) => {
    const cell = event.target;
    if (slotOf(cell) < 0) return;
    event.preventDefault();
    if (running()) return;
    const pasted = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    // A clipboard with no text (an image, say) pastes nothing, as in any text box: it must not
    // run as the paste of "", which would delete the selection.
    if (!pasted) return;
    const start = cell.selectionStart;
    const end = cell.selectionEnd;
    const answer = callWithText("quorvel_paste_into_cell", [], pasted);
    if (!answer) return;
    answer.then((grid) => {
      if (grid) return;
      // An ordinary paste: the first line replaces the selection, an edit of the cell.
      const line = pasted.split(String.fromCharCode(10))[0].split(String.fromCharCode(13))[0];
      cell.focus();
      if (line.length > page.longestPastedLineInInput) {
        // A long line goes to the program as the cell's new text without entering the input.
        const value = cell.value.slice(0, start) + line + cell.value.slice(end);
        if (!running()) callWithText("quorvel_cell_edit", [ slotOf(cell) ], value);
        return;
      }
      cell.setSelectionRange(start, end);
      // insertText keeps the paste in the input's undo history.
      if (!document.execCommand("insertText", false, line)) {
        cell.setRangeText(line, start, end, "end");
        cell.dispatchEvent(new Event("input", {bubbles : true}));
      }
    });
  });
  // Paste Grid through the asynchronous clipboard, which the browser may ask the person to allow.
  // Where it refuses (or has no such clipboard), Ctrl+Shift+V offers the grid paste nothing, which
  // says there is no grid; the bar's Paste grid opens a box to paste the grid into instead.
  const pasteGrid = (byHandWhenRefused) => {
    const read = navigator.clipboard && navigator.clipboard.readText
                     ? navigator.clipboard.readText()
                     : Promise.reject(new Error("no clipboard"));
    read.then(
        (value) => {
          if (!running()) callWithText("quorvel_paste_grid", [], value);
        },
        () => {
          if (running()) return;
          if (byHandWhenRefused) {
            call("quorvel_paste_grid_by_hand", ws);
          } else {
            callWithText("quorvel_paste_grid", [], "");
          }
        });
  };
  const copyGrid = () => {
    call("quorvel_copy_grid", ws).then((address) => {
      const grid = UTF8ToString(address);
      if (grid && navigator.clipboard) navigator.clipboard.writeText(grid).catch(() => {});
    });
  };
  const commands = {
    [page.hintCommand] : () => call("quorvel_hint", ws),
    [page.explainCommand] : () => call("quorvel_explain", ws),
    [page.pasteGridCommand] : () => pasteGrid(true),
    [page.copyGridCommand] : copyGrid,
  };
  const bar = document.getElementById(page.barId);
  if (bar) {
    bar.addEventListener("click", (event) => {
      const button = event.target.closest("button[" + page.commandAttribute + "]");
      if (!button || running()) return;
      const command = commands[button.getAttribute(page.commandAttribute)];
      if (command) command();
    });
  }
  // Ctrl+H and Ctrl+E anywhere, a cell's input too, before the browser's own history and search
  // keys: the capture phase on the document comes first.
  document.addEventListener("keydown", (event) => {
    if (!event.ctrlKey || event.shiftKey || event.altKey || event.metaKey) return;
    if ((event.code !== "KeyH" && event.code !== "KeyE") || !client.isConnected) return;
    event.preventDefault();
    if (running() || document.querySelector("dialog[open]")) return;
    commands[event.code === "KeyH" ? page.hintCommand : page.explainCommand]();
  }, true);
  // The focused cell stays in view while the on-screen keyboard opens over the page (which
  // shrinks the visual viewport) and when the focus moves by a hint or an arrow key.
  const keepInView = (target) => {
    if (slotOf(target) >= 0) target.scrollIntoView({block : "nearest", inline : "nearest"});
  };
  client.addEventListener("focusin", (event) => keepInView(event.target));
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", () => keepInView(document.activeElement));
  }
  document.addEventListener("keydown", (event) => {
    if (running() || !client.isConnected) return;
    if (event.ctrlKey && event.shiftKey && !event.altKey && !event.metaKey &&
        (event.code === "KeyV" || event.code === "KeyC")) {
      event.preventDefault();
      if (event.code === "KeyV") {
        pasteGrid(false);
      } else {
        copyGrid();
      }
      return;
    }
    if (event.altKey && !event.ctrlKey && !event.metaKey && event.code.length === 4 && event.code.startsWith("Key")) {
      const button =
          client.querySelector("button[" + page.accessKeyAttribute + "=" + event.code.slice(3) + "]");
      if (!button) return;
      event.preventDefault();
      button.focus();
      button.click();
      return;
    }
    const slot = slotOf(event.target);
    const arrow = page.arrowKeys.indexOf(event.key);
    if (slot < 0 || arrow < 0 || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey) return;
    const cell = event.target;
    const caret = cell.selectionDirection === "backward" ? cell.selectionStart : cell.selectionEnd;
    // The program moves the focus, or leaves the key to the caret (Left and Right in a longer text).
    if (Module._quorvel_arrow_key(ws, slot, arrow, cell.value.length, caret)) event.preventDefault();
  });
});

// A task queued from the next animation frame runs after that frame, the window's first, is
// painted.
EM_JS(void, quorvel_after_first_frame, (void* ws), {
  requestAnimationFrame(() => setTimeout(() => Module._quorvel_apply_locale(ws), 0));
});

EM_JS(int, quorvel_take_dropped_edits, (), {
  const dropped = Module.quorvelDroppedEdits === true;
  Module.quorvelDroppedEdits = false;
  return dropped ? 1 : 0;
});

EM_JS(void, quorvel_save_cells, (), {
  const page = Module.quorvelPage;
  try {
    const cells = Array.from(document.querySelectorAll("#" + page.clientId + " input." + page.cellClass));
    const texts = new Array(cells.length);
    for (const cell of cells) texts[Number(cell.getAttribute(page.slotAttribute))] = cell.value;
    sessionStorage.setItem(page.keptCellsKey, JSON.stringify(texts));
  } catch (error) {
    // No storage (private mode, a full quota): a reload then starts empty.
  }
});

// The kept texts as one malloc'd array of 81 records: the length (4 bytes), the UTF-8 bytes and a
// NUL, padded to a multiple of 4 bytes. 0 when none.
EM_JS(char*, quorvel_load_cells, (int* size), {
  const page = Module.quorvelPage;
  let texts;
  try {
    // The loader read them while the program was on its way (a page's first use of its storage
    // can take tens of milliseconds); read them here when it did not.
    const kept = Module.keptCells !== undefined ? Module.keptCells
                                                : sessionStorage.getItem(page.keptCellsKey);
    texts = JSON.parse(kept);
  } catch (error) {
    return 0;
  }
  if (!Array.isArray(texts) || texts.length !== page.cells ||
      !texts.every((t) => typeof t === "string")) {
    return 0;
  }
  const lengths = texts.map((t) => lengthBytesUTF8(t));
  const record = (n) => 4 + ((n + 1 + 3) & ~3);
  const total = lengths.reduce((sum, n) => sum + record(n), 0);
  const address = _malloc(total);
  if (!address) return 0;
  let at = address;
  texts.forEach((t, n) => {
    HEAP32[at >> 2] = lengths[n];
    stringToUTF8(t, at + 4, lengths[n] + 1);
    at += record(lengths[n]);
  });
  HEAP32[size >> 2] = total;
  return address;
});

EM_JS(void, quorvel_show_ended, (), {
  const page = Module.quorvelPage;
  try {
    sessionStorage.removeItem(page.keptCellsKey);
  } catch (error) {
  }
  const form = document.getElementById(page.formId);
  if (!form) return;
  const ended = document.createElement("div");
  ended.id = "ended";
  ended.className = "ended";
  const line = document.createElement("p");
  line.textContent = page.programTitle + " has ended.";
  const again = document.createElement("button");
  again.id = "cmdStartAgain";
  again.type = "button";
  again.textContent = "Start Again";
  again.addEventListener("click", () => location.reload());
  ended.append(line, again);
  form.replaceWith(ended);
  const bar = document.getElementById(page.barId);
  if (bar) bar.remove();
  again.focus();
});
// clang-format on

}  // namespace

namespace quorvel {

void SharePageConstants() {
  quorvel_share_page(PageConstants().c_str());
}

void InstallPageEvents(WebWindowSystem& ws) {
  quorvel_install_listeners(&ws);
}

void ApplyLocaleAfterFirstFrame(WebWindowSystem& ws) {
  quorvel_after_first_frame(&ws);
}

bool TakeDroppedEdits() {
  return quorvel_take_dropped_edits() != 0;
}

void SaveCellsToSession() {
  quorvel_save_cells();
}

bool LoadCellsFromSession(std::vector<std::string>& texts) {
  int size = 0;
  const std::unique_ptr<char, FreeText> records(quorvel_load_cells(&size));
  if (!records) return false;
  texts.clear();
  const char* at = records.get();
  const char* const end = at + size;
  while (end - at >= 4) {
    int length = 0;
    std::memcpy(&length, at, sizeof length);
    at += 4;
    const int padded = (length + 1 + 3) / 4 * 4;
    if (length < 0 || end - at < padded) return false;
    texts.emplace_back(at, static_cast<std::size_t>(length));
    at += padded;
  }
  return true;
}

void ShowEndedPage() {
  quorvel_show_ended();
}

}  // namespace quorvel

// The program"s entry points for the page"s script (quorvel_install_listeners).
extern "C" {

EMSCRIPTEN_KEEPALIVE int quorvel_cell_input(quorvel::WebWindowSystem* ws, int slot) {
  ws->OnCellInput(slot);
  return 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_cell_edit(quorvel::WebWindowSystem* ws, int slot, char* text,
                                           int length) {
  const std::unique_ptr<char, FreeText> owned(text);
  ws->OnCellEdit(slot, TakeText(owned, length));
  return 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_click(quorvel::WebWindowSystem* ws, int button) {
  if (button < 0 || button >= quorvel::kButtons) return 0;
  ws->OnClick(quorvel::ButtonControl(button));
  return 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_paste_into_cell(quorvel::WebWindowSystem* ws, char* text,
                                                 int length) {
  const std::unique_ptr<char, FreeText> owned(text);
  return ws->OnPasteIntoCell(TakeText(owned, length)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_paste_grid(quorvel::WebWindowSystem* ws, char* text, int length) {
  const std::unique_ptr<char, FreeText> owned(text);
  ws->OnPasteGrid(TakeText(owned, length));
  return 0;
}

EMSCRIPTEN_KEEPALIVE const char* quorvel_copy_grid(quorvel::WebWindowSystem* ws) {
  return ws->OnCopyGrid().c_str();
}

EMSCRIPTEN_KEEPALIVE int quorvel_paste_grid_by_hand(quorvel::WebWindowSystem* ws) {
  ws->OnPasteGridByHand();
  return 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_hint(quorvel::WebWindowSystem* ws) {
  ws->OnHint();
  return 0;
}

EMSCRIPTEN_KEEPALIVE int quorvel_explain(quorvel::WebWindowSystem* ws) {
  ws->OnExplain();
  return 0;
}

EMSCRIPTEN_KEEPALIVE void quorvel_apply_locale(quorvel::WebWindowSystem* ws) {
  ws->ApplyLocale();
}

EMSCRIPTEN_KEEPALIVE int quorvel_arrow_key(quorvel::WebWindowSystem* ws, int slot, int arrow,
                                           int length, int caret) {
  if (arrow < 0 || arrow > static_cast<int>(quorvel::ArrowKey::kRight)) return 0;
  return ws->OnArrowKey(slot, static_cast<quorvel::ArrowKey>(arrow), length, caret) ? 1 : 0;
}
}
