// SPDX-License-Identifier: MIT
#include "web_window_system.h"

#include <cstdio>
#include <string>

#include "web/dialogs.h"
#include "web/page_events.h"
#include "window/layout.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

using emscripten::val;

// A length in twips as CSS pixels ("37px"): twips / 15, exact at 96 dots per inch.
std::string Pixels(int twips) {
  return std::to_string(twips / kTwipsPerPixel) + "px";
}

val Element(const val& document, const char* tag, const char* className, const std::string& id) {
  val element = document.call<val>("createElement", std::string(tag));
  if (className != nullptr) element.set("className", std::string(className));
  if (!id.empty()) element.set("id", id);
  return element;
}

void Place(const val& element, const TwipRect& rect) {
  val style = element["style"];
  style.set("position", std::string("absolute"));
  style.set("left", Pixels(rect.left));
  style.set("top", Pixels(rect.top));
  style.set("width", Pixels(rect.width));
  style.set("height", Pixels(rect.height));
}

// The layout's font: "MS Sans Serif" at its point size, a sans-serif where that is missing.
void SetGridFont(const val& element, bool bold) {
  val style = element["style"];
  style.set("fontFamily", "\"" + std::string(kFontFamily) + "\", sans-serif");
  char size[16];
  std::snprintf(size, sizeof size, "%gpt", kFontPoints);
  style.set("fontSize", std::string(size));
  style.set("fontWeight", std::string(bold ? "bold" : "normal"));
}

void SetAttribute(const val& element, const char* name, const std::string& value) {
  element.call<void>("setAttribute", std::string(name), value);
}

// "&Load" shown as "<u>L</u>oad": the text around the access key as text nodes, the key in <u>.
void SetCaption(const val& document, val button, std::string_view text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) {
    button.set("textContent", std::string(text));
    return;
  }
  button.call<void>("append", std::string(text.substr(0, amp)));
  val key = document.call<val>("createElement", std::string("u"));
  key.set("textContent", std::string(text.substr(amp + 1, 1)));
  button.call<void>("append", key);
  button.call<void>("append", std::string(text.substr(amp + 2)));
}

std::string Hex(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

}  // namespace

WebWindowSystem::WebWindowSystem()
    : document_(val::global("document")),
      app_(document_.call<val>("getElementById", std::string("app"))),
      form_(val::null()),
      client_(val::null()) {
  BuildWindow();
  BuildCells();
  BuildButtons();
  BuildLabels();
  BuildDialogs();
  ApplyLocale();
  Sync();
}

WebWindowSystem::~WebWindowSystem() = default;

void WebWindowSystem::BuildWindow() {
  document_.set("title", std::string(kCaption));
  if (app_.isNull()) {
    // A page without #app still shows the window: at the end of the body.
    app_ = Element(document_, "div", nullptr, "app");
    document_["body"].call<void>("append", app_);
  }
  app_.call<void>("replaceChildren");
  form_ = Element(document_, "div", "window", "frmMain");
  val caption = Element(document_, "div", "caption", "caption");
  caption.set("textContent", std::string(kCaption));
  client_ = Element(document_, "div", "client", "client");
  val style = client_["style"];
  style.set("position", std::string("relative"));
  style.set("width", Pixels(kClientWidth));
  style.set("height", Pixels(kClientHeight));
  form_.call<void>("append", caption);
  form_.call<void>("append", client_);
  app_.call<void>("append", form_);
}

void WebWindowSystem::BuildCells() {
  for (int slot = 0; slot < kCells; ++slot) {
    const int box = BoxOfSlot(slot);
    const int index = IndexOfSlot(slot);
    val cell = Element(document_, "input", "cell", CellName(box, index));
    cell.set("type", std::string("text"));
    SetAttribute(cell, "inputmode", "numeric");
    SetAttribute(cell, "autocomplete", "off");
    SetAttribute(cell, "autocorrect", "off");
    SetAttribute(cell, "autocapitalize", "off");
    SetAttribute(cell, "spellcheck", "false");
    SetAttribute(cell, "aria-label", CellAccessibleName(box, index));
    SetAttribute(cell, "aria-description", CellDescription(box, index, false));
    SetAttribute(cell, "data-slot", std::to_string(slot));
    Place(cell, CellRect(box, index));
    SetGridFont(cell, true);
    client_.call<void>("append", cell);
    cells_.push_back(cell);
  }
}

void WebWindowSystem::BuildButtons() {
  for (const ButtonLayout& layout : kButtonLayouts) {
    val button = Element(document_, "button", "button", layout.name);
    button.set("type", std::string("button"));
    SetCaption(document_, button, layout.text);
    SetAttribute(button, "aria-label", layout.accessibleName);
    const std::string_view text = layout.text;
    const std::size_t amp = text.find('&');
    if (amp != std::string_view::npos && amp + 1 < text.size()) {
      const std::string key(1, static_cast<char>(text[amp + 1] & ~0x20));  // upper case
      SetAttribute(button, "data-access-key", key);
      SetAttribute(button, "aria-keyshortcuts", "Alt+" + key);
    }
    SetAttribute(button, "data-button", std::to_string(ButtonNumber(layout.control)));
    Place(button, layout.rect);
    client_.call<void>("append", button);
    buttons_.push_back(button);
  }
}

void WebWindowSystem::BuildLabels() {
  labels_.assign(kLabelLayouts.size(), val::null());
  for (const LabelLayout& layout : kLabelLayouts) {
    val label = Element(document_, "div", "label", layout.name);
    SetAttribute(label, "role", "status");
    SetAttribute(label, "aria-live", "polite");
    SetAttribute(label, "aria-label", layout.role);
    Place(label, layout.rect);
    if (layout.label == Label::lblAnswer) SetGridFont(label, false);
    label["style"].set("textAlign",
                       std::string(layout.label == Label::lblAnswer ? "center" : "left"));
    client_.call<void>("append", label);
    labels_[static_cast<std::size_t>(layout.label)] = label;
  }
}

void WebWindowSystem::BuildDialogs() {
  // The message box: a title, the message and OK.
  val message = Element(document_, "dialog", "dialog", "dlgMessage");
  message.call<void>("append", Element(document_, "div", "dialog-title", ""));
  message.call<void>("append", Element(document_, "div", "dialog-text", ""));
  val ok = Element(document_, "button", "dialog-ok", "");
  ok.set("type", std::string("button"));
  ok.set("textContent", std::string("OK"));
  message.call<void>("append", ok);
  app_.call<void>("append", message);

  // The input box: a title, the prompt, a text field, OK and Cancel.
  val input = Element(document_, "dialog", "dialog", "dlgInput");
  input.call<void>("append", Element(document_, "div", "dialog-title", ""));
  input.call<void>("append", Element(document_, "div", "dialog-text", ""));
  val field = Element(document_, "input", "dialog-field", "");
  field.set("type", std::string("text"));
  SetAttribute(field, "autocomplete", "off");
  SetAttribute(field, "spellcheck", "false");
  input.call<void>("append", field);
  val inputOk = Element(document_, "button", "dialog-ok", "");
  inputOk.set("type", std::string("button"));
  inputOk.set("textContent", std::string("OK"));
  input.call<void>("append", inputOk);
  val cancel = Element(document_, "button", "dialog-cancel", "");
  cancel.set("type", std::string("button"));
  cancel.set("textContent", std::string("Cancel"));
  input.call<void>("append", cancel);
  app_.call<void>("append", input);
}

void WebWindowSystem::ApplyLocale() {
  // The parts of -1.5 and of +1 in the browser's language: its minus sign, decimal separator
  // and plus sign.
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
  RestoreCells();
  started_ = true;
  SaveCells();
  InstallPageEvents(*this);
}

// --- Events from the page -------------------------------------------------------------------

void WebWindowSystem::OnCellInput(int slot) {
  if (ended_ || slot < 0 || slot >= kCells) return;
  const auto s = static_cast<std::size_t>(slot);
  shownTexts_[s] = cells_[s]["value"].as<std::string>();
  TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), shownTexts_[s]);
}

bool WebWindowSystem::OnPasteIntoCell(std::string_view text) {
  if (ended_ || HandlerRunning() || !TakeGridPaste(text)) return false;
  FocusCell(1, 0);
  return true;
}

void WebWindowSystem::OnPasteGrid(std::string_view text) {
  if (ended_ || HandlerRunning()) return;
  if (TakeGridPaste(text)) {
    FocusCell(1, 0);
    return;
  }
  MessageBox(kNoGridMessage, std::nullopt);
  Sync();
}

const std::string& WebWindowSystem::OnCopyGrid() {
  copied_.clear();
  if (!ended_ && !HandlerRunning()) copied_ = RaiseGridCopy().value_or(std::string());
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
  Sync();
  const HandlerScope running = CountHandler();
  val::global("window").call<void>("print");
}

void WebWindowSystem::CloseWindow() {
  if (ended_ || TakeClosing()) return;
  ended_ = true;
  ShowEndedPage();
}

void WebWindowSystem::MessageBox(std::string_view prompt, std::optional<std::string_view> title) {
  Sync();
  const HandlerScope running = CountHandler();
  ShowMessageDialog(title.value_or(kProgramTitle), prompt);
}

std::string WebWindowSystem::InputBox(std::string_view prompt, std::string_view title) {
  Sync();
  const HandlerScope running = CountHandler();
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
    if (shownTexts_[s] != text) {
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
      cells_[s]["style"].set("color", Hex(colour));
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

void WebWindowSystem::RestoreCells() {
  std::vector<std::string> texts;
  if (!LoadCellsFromSession(texts) || texts.size() != static_cast<std::size_t>(kCells)) return;
  // Each kept text comes back as an edit of its cell, through the entry check as typed.
  for (int slot = 0; slot < kCells; ++slot) {
    const std::string& text = texts[static_cast<std::size_t>(slot)];
    if (ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)) != text) {
      TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
    }
  }
}

}  // namespace quorvel
