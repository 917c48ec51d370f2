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

std::string Hex(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

void SetAttribute(const val& element, const char* name, const std::string& value) {
  element.call<void>("setAttribute", std::string(name), value);
}

// The window is written as markup and handed to the document in one piece: the browser's parser
// builds its hundred elements far faster than some two thousand calls through the page's bindings
// would (the program's start took a fifth of the time it took with the calls).
class Markup {
 public:
  // `<tag id="id" class="className"`, left open for attributes.
  void Open(std::string_view tag, std::string_view id, std::string_view className) {
    html_ += '<';
    html_ += tag;
    if (!id.empty()) Attribute("id", id);
    if (!className.empty()) Attribute("class", className);
  }
  void Attribute(std::string_view name, std::string_view value) {
    html_ += ' ';
    html_ += name;
    html_ += "=\"";
    Escaped(value);
    html_ += '"';
  }
  // The layout's rectangle as the element's position and size.
  void Placed(const TwipRect& rect, std::string_view moreStyle) {
    Attribute("style", "position:absolute;left:" + Pixels(rect.left) + ";top:" + Pixels(rect.top) +
                           ";width:" + Pixels(rect.width) + ";height:" + Pixels(rect.height) + ";" +
                           std::string(moreStyle));
  }
  void EndOpen() { html_ += '>'; }
  void Text(std::string_view text) { Escaped(text); }
  void Raw(std::string_view html) { html_ += html; }
  void Close(std::string_view tag) {
    html_ += "</";
    html_ += tag;
    html_ += '>';
  }
  const std::string& Html() const { return html_; }

 private:
  void Escaped(std::string_view text) {
    for (const char c : text) {
      switch (c) {
        case '&':
          html_ += "&amp;";
          break;
        case '<':
          html_ += "&lt;";
          break;
        case '>':
          html_ += "&gt;";
          break;
        case '"':
          html_ += "&quot;";
          break;
        case '\'':
          html_ += "&#39;";
          break;
        default:
          html_ += c;
      }
    }
  }

  std::string html_;
};

// The layout's font: "MS Sans Serif" at its point size, a sans-serif where that is missing.
std::string GridFont(bool bold) {
  char size[16];
  std::snprintf(size, sizeof size, "%gpt", kFontPoints);
  return "font-family:'" + std::string(kFontFamily) + "', sans-serif;font-size:" + size +
         ";font-weight:" + (bold ? "bold" : "normal") + ";";
}

// "&Load" shown as "<u>L</u>oad": the access key underlined.
void Caption(Markup& markup, std::string_view text) {
  const std::size_t amp = text.find('&');
  if (amp == std::string_view::npos || amp + 1 >= text.size()) {
    markup.Text(text);
    return;
  }
  markup.Text(text.substr(0, amp));
  markup.Raw("<u>");
  markup.Text(text.substr(amp + 1, 1));
  markup.Raw("</u>");
  markup.Text(text.substr(amp + 2));
}

// A cell's input showing `text` in `colour`, with Solve's found mark in its description when
// `found`.
void CellMarkup(Markup& markup, int slot, std::string_view text, bool found, Colour colour) {
  const int box = BoxOfSlot(slot);
  const int index = IndexOfSlot(slot);
  markup.Open("input", CellName(box, index), "cell");
  markup.Attribute("type", "text");
  markup.Attribute("inputmode", "numeric");
  markup.Attribute("autocomplete", "off");
  markup.Attribute("autocorrect", "off");
  markup.Attribute("autocapitalize", "off");
  markup.Attribute("spellcheck", "false");
  markup.Attribute("aria-label", CellAccessibleName(box, index));
  markup.Attribute("aria-description", CellDescription(box, index, found));
  markup.Attribute("data-slot", std::to_string(slot));
  if (!text.empty()) markup.Attribute("value", text);
  markup.Placed(CellRect(box, index), GridFont(true) + "color:" + Hex(colour));
  markup.EndOpen();
}

void ButtonMarkup(Markup& markup, int number) {
  const ButtonLayout& layout = kButtonLayouts[static_cast<std::size_t>(number)];
  markup.Open("button", layout.name, "button");
  markup.Attribute("type", "button");
  markup.Attribute("aria-label", layout.accessibleName);
  const std::string_view text = layout.text;
  const std::size_t amp = text.find('&');
  if (amp != std::string_view::npos && amp + 1 < text.size()) {
    const std::string key(1, static_cast<char>(text[amp + 1] & ~0x20));  // upper case
    markup.Attribute("data-access-key", key);
    markup.Attribute("aria-keyshortcuts", "Alt+" + key);
  }
  markup.Attribute("data-button", std::to_string(number));
  markup.Placed(layout.rect, "");
  markup.EndOpen();
  Caption(markup, text);
  markup.Close("button");
}

// An empty label: named by its role until it holds a text (SyncLabels).
void LabelMarkup(Markup& markup, Label label) {
  const LabelLayout& layout = kLabelLayouts[static_cast<std::size_t>(label)];
  markup.Open("div", layout.name, "label");
  markup.Attribute("role", "status");
  markup.Attribute("aria-live", "polite");
  markup.Attribute("aria-label", layout.role);
  const bool answer = label == Label::lblAnswer;
  markup.Placed(layout.rect, answer ? GridFont(false) + "text-align:center" : "text-align:left");
  markup.EndOpen();
  markup.Close("div");
}
static_assert(kLabelLayouts[static_cast<std::size_t>(Label::lblAnswer)].label == Label::lblAnswer &&
              kLabelLayouts[static_cast<std::size_t>(Label::lblMessage)].label ==
                  Label::lblMessage);

// The message box (a title, the message and OK) and the input box (a title, the prompt, a text
// field, OK and Cancel).
constexpr std::string_view kDialogsMarkup =
    R"(<dialog id="dlgMessage" class="dialog"><div class="dialog-title"></div>)"
    R"(<div class="dialog-text"></div><button class="dialog-ok" type="button">OK</button></dialog>)"
    R"(<dialog id="dlgInput" class="dialog"><div class="dialog-title"></div>)"
    R"(<div class="dialog-text"></div>)"
    R"(<input class="dialog-field" type="text" autocomplete="off" spellcheck="false">)"
    R"(<button class="dialog-ok" type="button">OK</button>)"
    R"(<button class="dialog-cancel" type="button">Cancel</button></dialog>)";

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
  Markup markup;
  markup.Open("div", "frmMain", "window");
  markup.EndOpen();
  markup.Open("div", "caption", "caption");
  // The Element Timing API reports when the caption, and with it the form, is first painted.
  markup.Attribute("elementtiming", "frmMain");
  markup.EndOpen();
  markup.Text(kCaption);
  markup.Close("div");
  markup.Open("div", "client", "client");
  markup.Attribute("style", "position:relative;width:" + Pixels(kClientWidth) +
                                ";height:" + Pixels(kClientHeight));
  markup.EndOpen();
  // The controls in the tab order, which is the document's order (SyncTabOrder).
  for (int position = 0; position < kControls; ++position) {
    const Control control = ControlAtTabPosition(position);
    shownTabOrder_[static_cast<std::size_t>(position)] = control;
    const int number = static_cast<int>(control);
    if (number < kCells) {
      const auto s = static_cast<std::size_t>(number);
      const int box = BoxOfSlot(number);
      const int index = IndexOfSlot(number);
      shownTexts_[s] = ReadCellText(box, index);
      shownFound_[s] = IsFound(box, index);
      shownColours_[s] = TextColour(box, index);
      colourShown_[s] = true;
      CellMarkup(markup, number, shownTexts_[s], shownFound_[s], shownColours_[s]);
    } else if (control == Control::lblAnswer || control == Control::lblMessage) {
      LabelMarkup(markup, control == Control::lblAnswer ? Label::lblAnswer : Label::lblMessage);
    } else {
      ButtonMarkup(markup, ButtonNumber(control));
    }
  }
  tabOrderShown_ = true;
  markup.Close("div");
  markup.Close("div");
  markup.Raw(kDialogsMarkup);
  app_.set("innerHTML", markup.Html());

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
  RestoreCells();
  started_ = true;
  SaveCells();
  InstallPageEvents(*this);
  ApplyLocaleAfterFirstFrame(*this);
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
  if (ended_ || HandlerRunning() || !TakeGridPaste(text)) return false;
  FocusCell(1, 0);
  return true;
}

void WebWindowSystem::OnPasteGrid(std::string_view text) {
  ApplyLocale();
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
  ApplyLocale();
  // Each kept text comes back as an edit of its cell, through the entry check as typed.
  for (int slot = 0; slot < kCells; ++slot) {
    const std::string& text = texts[static_cast<std::size_t>(slot)];
    if (ReadCellText(BoxOfSlot(slot), IndexOfSlot(slot)) != text) {
      TakeCellEdit(BoxOfSlot(slot), IndexOfSlot(slot), text);
    }
  }
}

}  // namespace quorvel
