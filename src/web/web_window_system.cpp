// SPDX-License-Identifier: MIT
#include "web_window_system.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "web/dialogs.h"
#include "web/form_markup.h"
#include "web/page_events.h"
#include "window/layout.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

using emscripten::val;

void SetAttribute(const val& element, const char* name, const std::string& value) {
  element.call<void>("setAttribute", std::string(name), value);
}

}  // namespace

WebWindowSystem::WebWindowSystem()
    : document_(val::global("document")),
      app_(document_.call<val>("getElementById", std::string("app"))),
      form_(val::null()),
      client_(val::null()) {
  SharePageConstants();
  BuildWindow();
  Sync();
}

WebWindowSystem::~WebWindowSystem() = default;

void WebWindowSystem::BuildWindow() {
  document_.set("title", std::string(kCaption));
  if (app_.isNull()) {
    // A page without #app still shows the window: at the end of the body.
    app_ = document_.call<val>("createElement", std::string("div"));
    app_.set("id", std::string("app"));
    document_["body"].call<void>("append", app_);
  }
  // The built page already shows this window, written from the same markup (form_markup.h), so
  // that it is painted before the program has loaded: then its elements are taken as they are.
  const std::string markup = FormMarkup(*this);
  const val shown = app_.call<val>("getAttribute", std::string("data-form"));
  adopted_ = shown.isString() && shown.as<std::string>() == FormMarkupId(markup);
  if (!adopted_) app_.set("innerHTML", markup);
  // Either way the document shows the store as it is now, the controls in the tab order.
  shown_.MarkAllShown();

  const auto byId = [this](std::string_view id) {
    return document_.call<val>("getElementById", std::string(id));
  };
  form_ = byId(kFormId.text);
  client_ = byId(kClientId.text);
  for (int slot = 0; slot < kCells; ++slot) {
    controls_.cells.push_back(byId(CellName(BoxOfSlot(slot), IndexOfSlot(slot))));
  }
  // The layouts are in button order and in Label order.
  for (const ButtonLayout& layout : kButtonLayouts) controls_.buttons.push_back(byId(layout.name));
  for (const LabelLayout& layout : kLabelLayouts) controls_.labels.push_back(byId(layout.name));
}

void WebWindowSystem::ApplyLocale() {
  // The parts of -1.5 and of +1 in the browser's language: its minus sign, decimal separator
  // and plus sign.
  if (localeRead_) return;
  localeRead_ = true;
  NumberFormat format;
  val intl = val::global("Intl");
  if (intl.isUndefined()) return;
  val language = val::global("navigator")["language"];
  val options = val::object();
  options.set("signDisplay", std::string("always"));
  val formatter = intl["NumberFormat"].new_(language, options);
  for (const double number : {-1.5, 1.0}) {
    val parts = formatter.call<val>("formatToParts", number);
    const int count = parts["length"].as<int>();
    for (int n = 0; n < count; ++n) {
      val part = parts[n];
      const auto type = part["type"].as<std::string>();
      const auto value = part["value"].as<std::string>();
      if (type == "decimal") format.decimalPoint = value;
      if (type == "minusSign") format.minusSign = value;
      if (type == "plusSign") format.plusSign = value;
    }
  }
  SetNumberFormat(std::move(format));
}

void WebWindowSystem::Start() {
  TakeLoad();
  const bool kept = RestoreCells();
  if (adopted_) TakeEditsBeforeStart();
  started_ = true;
  // A tab that kept no cells and starts empty has nothing to keep yet (the page's first write to
  // its storage costs it up to 20 ms).
  if (kept || !AllCellsEmpty()) {
    SaveCells();
  } else {
    savedGeneration_ = cellGeneration();
  }
  InstallPageEvents(*this);
  // The built page shows the window inert until now: from here on it takes input.
  app_.call<void>("removeAttribute", std::string("inert"));
  ApplyLocaleAfterFirstFrame(*this);
}

void WebWindowSystem::TakeEditsBeforeStart() {
  // A browser that does not know `inert` lets a person type into the window the page showed
  // before the program ran: each such text is taken now, as an edit of its cell.
  for (int slot = 0; slot < kCells; ++slot) {
    const auto value = controls_.cell(slot)["value"].as<std::string>();
    if (value == shown_.ShownText(slot)) continue;
    ApplyLocale();
    shown_.TakeEdit(slot, value);
  }
}

// --- Events from the page -------------------------------------------------------------------

void WebWindowSystem::OnCellInput(int slot) {
  if (ended_ || slot < 0 || slot >= kCells) return;
  ApplyLocale();
  shown_.TakeEdit(slot, controls_.cell(slot)["value"].as<std::string>());
}

void WebWindowSystem::OnClick(Control button) {
  ApplyLocale();
  TakeClick(button);
}

void WebWindowSystem::OnCellEdit(int slot, std::string_view text) {
  if (ended_ || slot < 0 || slot >= kCells) return;
  ApplyLocale();
  // Not through shown_: the input does not show the text, and Sync gives it what the cell holds.
  TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
}

bool WebWindowSystem::OnPasteIntoCell(std::string_view text) {
  ApplyLocale();
  return !ended_ && shown_.TakeCellPaste(text);
}

void WebWindowSystem::OnPasteGrid(std::string_view text) {
  ApplyLocale();
  if (!ended_) shown_.TakePasteGrid(text);
}

const std::string& WebWindowSystem::OnCopyGrid() {
  copied_.clear();
  if (!ended_) copied_ = TakeGridCopy().value_or(std::string());
  return copied_;
}

void WebWindowSystem::OnPasteGridByHand() {
  if (ended_ || HandlerRunning()) return;
  std::optional<std::string> text;
  {
    const HandlerScope waiting = OpenDialog();
    text = ShowPasteDialog("Paste grid",
                           "The browser did not let the page read the clipboard. Paste the grid "
                           "here (81 cells row by row), then press OK.");
  }
  if (text) OnPasteGrid(*text);
}

void WebWindowSystem::OnHint() {
  if (ended_ || !hint_ || HandlerRunning()) return;
  ApplyLocale();
  int focus = -1;
  {
    // Counted as a handler, as a button's press is: the third rung writes its digit into its
    // cell, whose entry check may open a message box.
    const HandlerScope running = OpenDialog();
    focus = hint_();
  }
  Sync();
  if (focus >= 0 && focus < kCells) FocusCell(focus);
}

void WebWindowSystem::OnExplain() {
  if (ended_ || !explain_ || HandlerRunning()) return;
  const HandlerScope waiting = OpenDialog();
  ShowExplainDialog("Explain", explain_());
}

bool WebWindowSystem::OnArrowKey(int slot, ArrowKey key, int length, int caret) {
  if (ended_ || slot < 0 || slot >= kCells) return false;
  return shown_.TakeArrowKey(slot, key, {length, caret, caret});
}

void WebWindowSystem::FocusCell(int slot) {
  const val& cell = controls_.cell(slot);
  cell.call<void>("focus");
  cell.call<void>("select");
}

// --- Window operations ----------------------------------------------------------------------

void WebWindowSystem::RepaintNow() {
  Sync();
}

void WebWindowSystem::PrintWindow() {
  const HandlerScope waiting = OpenDialog();
  val::global("window").call<void>("print");
}

void WebWindowSystem::CloseWindow() {
  if (ended_ || TakeClosing()) return;
  ended_ = true;
  ShowEndedPage();
}

void WebWindowSystem::ShowMessage(std::string_view prompt, std::optional<std::string_view> title) {
  const HandlerScope waiting = OpenDialog();
  ShowMessageDialog(title.value_or(kProgramTitle), prompt);
}

void WebWindowSystem::ShowText(std::string_view title, std::string_view text) {
  ShowMessage(text, title);
}

std::string WebWindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  const HandlerScope waiting = OpenDialog();
  return ShowInputDialog(title, prompt).value_or(std::string());
}

// --- Bringing the document up to date -------------------------------------------------------

void WebWindowSystem::Sync() {
  if (ended_) return;
  // An edit dropped while a handler waited left its input showing a text the cell does not
  // hold: then every input's value is read again, and the texts that differ are put back.
  if (TakeDroppedEdits()) {
    for (int slot = 0; slot < kCells; ++slot) {
      shown_.NoteEdit(slot, controls_.cell(slot)["value"].as<std::string>());
    }
  }
  shown_.Sync();
  if (started_ && savedGeneration_ != cellGeneration()) SaveCells();
}

// An input takes the page about a second to lay out a text of a megabyte. While a handler runs
// (the entry check's message box over the window, say), a cell's text longer than this is not
// shown: the input keeps what it showed until the handler returns, when the entry check has most
// often emptied the cell.
constexpr std::size_t kLongestTextShownInHandler = 64 * 1024;

bool WebWindowSystem::ShowsCellTextNow(std::string_view text) const {
  return text.size() <= kLongestTextShownInHandler || !HandlerRunning();
}

void WebWindowSystem::ShowCellText(int slot, std::string_view text) {
  val cell = controls_.cell(slot);
  cell.set("value", std::string(text));
}

void WebWindowSystem::ShowCellDescription(int slot, std::string_view description) {
  SetAttribute(controls_.cell(slot), "aria-description", std::string(description));
}

void WebWindowSystem::ShowCellColour(int slot, Colour colour) {
  val style = controls_.cell(slot)["style"];
  style.set("color", CssColour(colour));
}

// A hint-marked cell's light background; without the mark the style sheet's white again.
void WebWindowSystem::ShowCellHint(int slot, bool hint) {
  val style = controls_.cell(slot)["style"];
  style.set("backgroundColor", hint ? CssColour(kHintBackground) : std::string());
}

void WebWindowSystem::ShowLabel(Label label, std::string_view text,
                                std::string_view accessibleName) {
  val element = controls_.label(label);
  element.set("textContent", std::string(text));
  SetAttribute(element, "aria-label", std::string(accessibleName));
}

void WebWindowSystem::ShowTabOrder(const TabOrder& order) {
  // The document's order is the tab order (and the reading order): the controls are placed
  // absolutely, so moving them in the document changes nothing on the screen.
  for (const Control control : order) client_.call<void>("append", controls_.control<val>(control));
}

void WebWindowSystem::SaveCells() {
  SaveCellsToSession();
  savedGeneration_ = cellGeneration();
}

bool WebWindowSystem::AllCellsEmpty() const {
  for (int slot = 0; slot < kCells; ++slot) {
    if (!ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)).empty()) return false;
  }
  return true;
}

bool WebWindowSystem::RestoreCells() {
  std::vector<std::string> texts;
  if (!LoadCellsFromSession(texts) || texts.size() != static_cast<std::size_t>(kCells)) {
    return false;
  }
  ApplyLocale();
  // Each kept text comes back as an edit of its cell, through the entry check as typed.
  for (int slot = 0; slot < kCells; ++slot) {
    const std::string& text = texts[static_cast<std::size_t>(slot)];
    if (ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)) != text) {
      TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
    }
  }
  return true;
}

}  // namespace quorvel
