// SPDX-License-Identifier: MIT
#include "web_window_system.h"

#include <string>
#include <utility>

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
  // The controls in the tab order, which is the document's order (SyncTabOrder).
  for (int position = 0; position < kControls; ++position) {
    const Control control = ControlAtTabPosition(position);
    shownTabOrder_[static_cast<std::size_t>(position)] = control;
    const int number = static_cast<int>(control);
    if (number >= kCells) continue;
    const auto s = static_cast<std::size_t>(number);
    const int box = BoxOfSlot(number);
    const int index = IndexOfSlot(number);
    shownTexts_[s] = ReadCellText(box, index);
    shownFound_[s] = IsFound(box, index);
    shownColours_[s] = TextColour(box, index);
    colourShown_[s] = true;
  }
  tabOrderShown_ = true;
  // The built page already shows this window, written from the same markup (form_markup.h), so
  // that it is painted before the program has loaded: then its elements are taken as they are.
  const std::string markup = FormMarkup(*this);
  const val shown = app_.call<val>("getAttribute", std::string("data-form"));
  adopted_ = shown.isString() && shown.as<std::string>() == FormMarkupId(markup);
  if (!adopted_) app_.set("innerHTML", markup);

  const auto byId = [this](const std::string& id) {
    return document_.call<val>("getElementById", id);
  };
  form_ = byId("frmMain");
  client_ = byId("client");
  for (int slot = 0; slot < kCells; ++slot) {
    cells_.push_back(byId(CellName(BoxOfSlot(slot), IndexOfSlot(slot))));
  }
  for (const ButtonLayout& layout : kButtonLayouts) buttons_.push_back(byId(layout.name));
  labels_.assign(kLabelLayouts.size(), val::null());
  for (const LabelLayout& layout : kLabelLayouts) {
    labels_[static_cast<std::size_t>(layout.label)] = byId(layout.name);
  }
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
    const auto s = static_cast<std::size_t>(slot);
    auto value = cells_[s]["value"].as<std::string>();
    if (value == shownTexts_[s]) continue;
    ApplyLocale();
    shownTexts_[s] = std::move(value);
    TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), shownTexts_[s]);
  }
}

// --- Events from the page -------------------------------------------------------------------

void WebWindowSystem::OnCellInput(int slot) {
  if (ended_ || slot < 0 || slot >= kCells) return;
  ApplyLocale();
  const auto s = static_cast<std::size_t>(slot);
  shownTexts_[s] = cells_[s]["value"].as<std::string>();
  TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), shownTexts_[s]);
}

void WebWindowSystem::OnClick(Control button) {
  ApplyLocale();
  TakeClick(button);
}

void WebWindowSystem::OnCellEdit(int slot, std::string_view text) {
  if (ended_ || slot < 0 || slot >= kCells) return;
  ApplyLocale();
  TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
}

bool WebWindowSystem::OnPasteIntoCell(std::string_view text) {
  ApplyLocale();
  if (ended_ || HandlerRunning() || TakeGridPaste(text) != GridPaste::kFilled) return false;
  FocusCell(1, 0);
  return true;
}

void WebWindowSystem::OnPasteGrid(std::string_view text) {
  ApplyLocale();
  if (ended_ || HandlerRunning()) return;
  if (TakeGridPaste(text) == GridPaste::kFilled) {
    FocusCell(1, 0);
    return;
  }
  ShowMessage(kNoGridMessage, std::nullopt);
  Sync();
}

const std::string& WebWindowSystem::OnCopyGrid() {
  copied_.clear();
  if (!ended_) copied_ = TakeGridCopy().value_or(std::string());
  return copied_;
}

void WebWindowSystem::MoveFocus(int slot, int rows, int columns) const {
  if (slot < 0 || slot >= kCells) return;
  const int row = RowOf(BoxOfSlot(slot), IndexOfSlot(slot)) + rows;
  const int column = ColumnOf(BoxOfSlot(slot), IndexOfSlot(slot)) + columns;
  if (row < 0 || row > 8 || column < 0 || column > 8) return;  // at an edge the focus stays
  FocusCell(BoxAt(row, column), IndexAt(row, column));
}

void WebWindowSystem::FocusCell(int box, int index) const {
  const val& cell = cells_[static_cast<std::size_t>(CellSlot(box, index))];
  cell.call<void>("focus");
  cell.call<void>("select");
}

val WebWindowSystem::ControlElement(Control control) const {
  const int number = static_cast<int>(control);
  if (number < kCells) return cells_[static_cast<std::size_t>(number)];
  if (control == Control::lblAnswer) return labels_[static_cast<std::size_t>(Label::lblAnswer)];
  if (control == Control::lblMessage) return labels_[static_cast<std::size_t>(Label::lblMessage)];
  return buttons_[static_cast<std::size_t>(ButtonNumber(control))];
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

std::string WebWindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  const HandlerScope waiting = OpenDialog();
  return ShowInputDialog(title, prompt).value_or(std::string());
}

// --- Bringing the document up to date -------------------------------------------------------

void WebWindowSystem::OnLabelWritten(Label /*label*/, std::string_view /*text*/) {
  labelsDirty_ = true;
}

void WebWindowSystem::Sync() {
  if (ended_) return;
  SyncCells();
  SyncLabels();
  SyncTabOrder();
  if (started_ && savedGeneration_ != cellGeneration()) SaveCells();
}

// An input takes the page about a second to lay out a text of a megabyte. While a handler runs
// (the entry check's message box over the window, say), a cell's text longer than this is not
// shown: the input keeps what it showed until the handler returns, when the entry check has most
// often emptied the cell.
constexpr std::size_t kLongestTextShownInHandler = 64 * 1024;

void WebWindowSystem::SyncCells() {
  // An edit dropped while a handler waited left its input showing a text the cell does not
  // hold: then every input's value is read again, and the texts that differ are put back.
  if (TakeDroppedEdits()) {
    for (std::size_t s = 0; s < cells_.size(); ++s) {
      shownTexts_[s] = cells_[s]["value"].as<std::string>();
    }
  }
  for (int slot = 0; slot < kCells; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    const int box = BoxOfSlot(slot);
    const int index = IndexOfSlot(slot);
    const std::string_view text = ReadCellText(box, index);
    if (shownTexts_[s] != text &&
        (text.size() <= kLongestTextShownInHandler || !HandlerRunning())) {
      shownTexts_[s] = text;
      cells_[s].set("value", shownTexts_[s]);
    }
    const bool found = IsFound(box, index);
    if (found != shownFound_[s]) {
      SetAttribute(cells_[s], "aria-description", CellDescription(box, index, found));
      shownFound_[s] = found;
    }
    const Colour colour = TextColour(box, index);
    if (!colourShown_[s] || shownColours_[s] != colour) {
      cells_[s]["style"].set("color", CssColour(colour));
      shownColours_[s] = colour;
      colourShown_[s] = true;
    }
  }
}

void WebWindowSystem::SyncLabels() {
  if (!labelsDirty_) return;
  for (const LabelLayout& layout : kLabelLayouts) {
    val label = labels_[static_cast<std::size_t>(layout.label)];
    const std::string& text = LabelText(layout.label);
    if (label["textContent"].as<std::string>() == text) continue;
    label.set("textContent", text);
    SetAttribute(label, "aria-label", text.empty() ? std::string(layout.role) : text);
  }
  labelsDirty_ = false;
}

void WebWindowSystem::SyncTabOrder() {
  // The document's order is the tab order (and the reading order): the controls are placed
  // absolutely, so moving them in the document changes nothing on the screen.
  std::array<Control, kControls> order{};
  for (int position = 0; position < kControls; ++position) {
    order[static_cast<std::size_t>(position)] = ControlAtTabPosition(position);
  }
  if (tabOrderShown_ && order == shownTabOrder_) return;
  for (const Control control : order) client_.call<void>("append", ControlElement(control));
  shownTabOrder_ = order;
  tabOrderShown_ = true;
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
