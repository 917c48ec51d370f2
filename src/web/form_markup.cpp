// SPDX-License-Identifier: MIT
#include "web/form_markup.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "board/geometry.h"
#include "window/layout.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

// A length in twips as CSS pixels ("37px"): twips / 15, exact at 96 dots per inch.
std::string Pixels(int twips) {
  return std::to_string(twips / kTwipsPerPixel) + "px";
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
  // The text with & < > " ' as character references; the runs between them are appended whole.
  void Escaped(std::string_view text) {
    constexpr std::string_view kSpecial = "&<>\"'";
    std::size_t from = 0;
    for (std::size_t at = text.find_first_of(kSpecial); at != std::string_view::npos;
         at = text.find_first_of(kSpecial, from)) {
      html_.append(text.substr(from, at - from));
      switch (text[at]) {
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
        default:
          html_ += "&#39;";
      }
      from = at + 1;
    }
    html_.append(text.substr(from));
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

// Where the cell stands in the page's layout for a narrow screen (style.css): its grid row and
// column (0..8), and a box's line on its left or top where a box begins.
std::string PhonePlace(int box, int index) {
  const int row = RowOf(box, index);
  const int column = ColumnOf(box, index);
  std::string place =
      "--phone-row:" + std::to_string(row) + ";--phone-column:" + std::to_string(column) + ";";
  if (column % 3 == 0 && column > 0) place += "--phone-box-line-left:3px;";
  if (row % 3 == 0 && row > 0) place += "--phone-box-line-top:3px;";
  return place;
}

// The button's place from the left among the buttons (0..4), for the narrow screen's row.
int PlaceFromLeft(const ButtonLayout& layout) {
  int place = 0;
  for (const ButtonLayout& other : kButtonLayouts) {
    if (other.rect.left < layout.rect.left) ++place;
  }
  return place;
}

// A cell's input showing `text` in `colour`, with Solve's found mark in its description when
// `found` and the hint's mark when `hint`.
void CellMarkup(Markup& markup, int slot, std::string_view text, bool found, bool hint,
                Colour colour) {
  const int box = BoxOfSlot(slot);
  const int index = IndexOfSlot(slot);
  markup.Open("input", CellName(box, index), kCellClass.text);
  markup.Attribute("type", "text");
  markup.Attribute("inputmode", "numeric");
  markup.Attribute("autocomplete", "off");
  markup.Attribute("autocorrect", "off");
  markup.Attribute("autocapitalize", "off");
  markup.Attribute("spellcheck", "false");
  markup.Attribute("aria-label", CellAccessibleName(box, index));
  markup.Attribute("aria-description", CellDescription(box, index, found, hint));
  markup.Attribute(kSlotAttribute.text, std::to_string(slot));
  if (!text.empty()) markup.Attribute("value", text);
  markup.Placed(CellRect(box, index),
                GridFont(true) + "color:" + CssColour(colour) + ";" + PhonePlace(box, index));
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
    markup.Attribute(kAccessKeyAttribute.text, key);
    markup.Attribute("aria-keyshortcuts", "Alt+" + key);
  }
  markup.Attribute(kButtonAttribute.text, std::to_string(number));
  markup.Placed(layout.rect, "--phone-column:" + std::to_string(PlaceFromLeft(layout)) + ";");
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

// What a dialog holds besides its title.
enum class DialogKind : std::uint8_t {
  kMessage,  // the message and OK
  kInput,    // the prompt, a text field, OK and Cancel
  kExplain,  // a read-only text to read, select and copy, and Close
  kPaste,    // the prompt, a box of several lines to paste into, OK and Cancel
};

// A dialog of its kind. Each box is named by its title and described by its text, and the field
// is named by the prompt, so that a screen reader says what is asked.
void DialogMarkup(Markup& markup, std::string_view id, DialogKind kind) {
  const std::string title = std::string(id) + "Title";
  const std::string text = std::string(id) + "Text";
  markup.Open("dialog", id, kind == DialogKind::kExplain ? "dialog dialog-wide" : "dialog");
  markup.Attribute("aria-labelledby", title);
  markup.Attribute("aria-describedby", text);
  markup.EndOpen();
  markup.Open("div", title, kDialogTitleClass.text);
  markup.EndOpen();
  markup.Close("div");
  if (kind == DialogKind::kExplain) {
    markup.Open("textarea", text, std::string(kDialogTextClass.text) + " dialog-read");
    markup.Attribute("readonly", "");
    markup.Attribute("rows", "16");
    markup.Attribute("spellcheck", "false");
    markup.Attribute("aria-labelledby", title);
    markup.EndOpen();
    markup.Close("textarea");
  } else {
    markup.Open("div", text, kDialogTextClass.text);
    markup.EndOpen();
    markup.Close("div");
  }
  if (kind == DialogKind::kInput || kind == DialogKind::kPaste) {
    // The paste box takes several lines (a grid pasted row by row), the input box one.
    const bool lines = kind == DialogKind::kPaste;
    markup.Open(lines ? "textarea" : "input", "", kDialogFieldClass.text);
    markup.Attribute(lines ? "rows" : "type", lines ? "9" : "text");
    markup.Attribute("autocomplete", "off");
    markup.Attribute("spellcheck", "false");
    markup.Attribute("aria-labelledby", text);
    markup.EndOpen();
    if (lines) markup.Close("textarea");
  }
  const auto button = [&markup](std::string_view className, std::string_view caption) {
    markup.Open("button", "", className);
    markup.Attribute("type", "button");
    markup.EndOpen();
    markup.Text(caption);
    markup.Close("button");
  };
  button(kDialogOkClass.text, kind == DialogKind::kExplain ? "Close" : "OK");
  if (kind == DialogKind::kInput || kind == DialogKind::kPaste) {
    button(kDialogCancelClass.text, "Cancel");
  }
  markup.Close("dialog");
}

// The bar under the window: its commands in the tab order after the window's controls, each
// named by its caption, with the keys that also give it.
void BarMarkup(Markup& markup) {
  struct BarButton {
    std::string_view command;
    std::string_view caption;
    std::string_view keys;
  };
  constexpr std::array<BarButton, 4> kBarButtons{{
      {kHintCommand.text, "Hint", "Control+H"},
      {kExplainCommand.text, "Explain", "Control+E"},
      {kPasteGridCommand.text, "Paste grid", "Control+Shift+V"},
      {kCopyGridCommand.text, "Copy grid", "Control+Shift+C"},
  }};
  markup.Open("div", kBarId.text, "bar");
  markup.Attribute("role", "group");
  markup.Attribute("aria-label", "Commands");
  markup.EndOpen();
  for (const BarButton& button : kBarButtons) {
    markup.Open("button", "", "bar-button");
    markup.Attribute("type", "button");
    markup.Attribute(kCommandAttribute.text, button.command);
    markup.Attribute("aria-keyshortcuts", button.keys);
    markup.EndOpen();
    markup.Text(button.caption);
    markup.Close("button");
  }
  markup.Close("div");
}

}  // namespace

std::string FormMarkup(const WindowStore& store) {
  Markup markup;
  markup.Open("div", kFormId.text, "window");
  markup.EndOpen();
  markup.Open("div", "caption", "caption");
  // The Element Timing API reports when the caption, and with it the form, is first painted.
  markup.Attribute("elementtiming", kFormId.text);
  markup.EndOpen();
  markup.Text(kCaption);
  markup.Close("div");
  markup.Open("div", kClientId.text, "client");
  markup.Attribute("style", "position:relative;width:" + Pixels(kClientWidth) +
                                ";height:" + Pixels(kClientHeight));
  markup.EndOpen();
  // The controls in the tab order, which is the document's order.
  for (const Control control : store.tabOrder()) {
    if (const int slot = SlotOfControl(control); slot >= 0) {
      const int box = BoxOfSlot(slot);
      const int index = IndexOfSlot(slot);
      CellMarkup(markup, slot, store.ReadCellText(box, index), store.IsFound(box, index),
                 store.IsHint(box, index), store.TextColour(box, index));
    } else if (IsLabel(control)) {
      LabelMarkup(markup, LabelOfControl(control));
    } else {
      ButtonMarkup(markup, ButtonNumber(control));
    }
  }
  markup.Close("div");
  markup.Close("div");
  BarMarkup(markup);
  DialogMarkup(markup, kMessageDialogId, DialogKind::kMessage);
  DialogMarkup(markup, kInputDialogId, DialogKind::kInput);
  DialogMarkup(markup, kExplainDialogId, DialogKind::kExplain);
  DialogMarkup(markup, kPasteDialogId, DialogKind::kPaste);
  return markup.Html();
}

std::string FormMarkupId(std::string_view markup) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a, 64 bits
  for (const char c : markup) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211u;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string CssColour(Colour colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xFFFFFFu));
  return text;
}

}  // namespace quorvel
