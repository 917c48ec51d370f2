// SPDX-License-Identifier: MIT
// The window as the page's markup, built from the window's state alone: the same text serves the
// program at its start and the site's index.html, which shows the window before the WebAssembly
// program has loaded (src/web/site/write-page.cmake puts it there at build time).
//
// FormMarkup gives what #app holds: <div id="frmMain"> with its caption bar and client area, where
// every control stands at its layout rectangle (twips / 15 CSS pixels) in the tab order, with its
// control name as its id and the text, colour and found mark the window gives it; then the bar of
// Hint, Explain, Paste grid and Copy grid under the window; then the dialogs. Each cell also
// carries its grid row and column, and each button its place from the left, as custom properties
// (--phone-row, --phone-column) that only the page's layout for a narrow screen uses. FormMarkupId
// names that text in 16 hex digits (a 64-bit FNV-1a hash): the built page carries it as #app's
// data-form, and the program takes the window it finds there as its own only when the names agree.
// Cells are box 1..9, index 0..8 as in board/geometry.h. Text only: no platform header, so a build
// tool runs it too.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "window/controls.h"
#include "window/window_store.h"

namespace quorvel {

// A name in the markup by which the page's scripts find a part of the window: the name, and the
// key under which PageConstants (page_constants.h) hands it to them.
struct MarkupName {
  std::string_view key;
  std::string_view text;
};
// The form's and the client area's ids, the cells' class, the attributes that give a cell's slot,
// a button's number (ButtonNumber) and its access key (upper case), and the classes of the
// dialogs' parts.
inline constexpr MarkupName kFormId{"formId", "frmMain"};
inline constexpr MarkupName kClientId{"clientId", "client"};
inline constexpr MarkupName kCellClass{"cellClass", "cell"};
inline constexpr MarkupName kSlotAttribute{"slotAttribute", "data-slot"};
inline constexpr MarkupName kButtonAttribute{"buttonAttribute", "data-button"};
inline constexpr MarkupName kAccessKeyAttribute{"accessKeyAttribute", "data-access-key"};
inline constexpr MarkupName kDialogTitleClass{"dialogTitleClass", "dialog-title"};
inline constexpr MarkupName kDialogTextClass{"dialogTextClass", "dialog-text"};
inline constexpr MarkupName kDialogFieldClass{"dialogFieldClass", "dialog-field"};
inline constexpr MarkupName kDialogOkClass{"dialogOkClass", "dialog-ok"};
inline constexpr MarkupName kDialogCancelClass{"dialogCancelClass", "dialog-cancel"};
// The bar under the window (outside its frame), the attribute that names each of its commands,
// and the commands' names.
inline constexpr MarkupName kBarId{"barId", "bar"};
inline constexpr MarkupName kCommandAttribute{"commandAttribute", "data-command"};
inline constexpr MarkupName kHintCommand{"hintCommand", "hint"};
inline constexpr MarkupName kExplainCommand{"explainCommand", "explain"};
inline constexpr MarkupName kPasteGridCommand{"pasteGridCommand", "paste-grid"};
inline constexpr MarkupName kCopyGridCommand{"copyGridCommand", "copy-grid"};
inline constexpr std::array kMarkupNames{kFormId,           kClientId,          kCellClass,
                                         kSlotAttribute,    kButtonAttribute,   kAccessKeyAttribute,
                                         kDialogTitleClass, kDialogTextClass,   kDialogFieldClass,
                                         kDialogOkClass,    kDialogCancelClass, kBarId,
                                         kCommandAttribute, kHintCommand,       kExplainCommand,
                                         kPasteGridCommand, kCopyGridCommand};
// The dialogs' ids, which the program hands its script with each dialog (dialogs.cpp): the
// message box, the input box, Explain's text, and the box a grid is pasted into by hand where the
// browser refuses to read the clipboard.
inline constexpr std::string_view kMessageDialogId = "dlgMessage";
inline constexpr std::string_view kInputDialogId = "dlgInput";
inline constexpr std::string_view kExplainDialogId = "dlgExplain";
inline constexpr std::string_view kPasteDialogId = "dlgPaste";

std::string FormMarkup(const WindowStore& store);
std::string FormMarkupId(std::string_view markup);
// A text colour as CSS: "#rrggbb".
std::string CssColour(Colour colour);

}  // namespace quorvel
