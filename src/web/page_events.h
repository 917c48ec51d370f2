// SPDX-License-Identifier: MIT
// The page's script around the window: the listeners that deliver a person's input to
// WebWindowSystem, the session storage of the cells, and the ended view. The script takes the
// numbers and names it shares with the program from SharePageConstants.
//
// Listeners (installed once, on the window's client area and the document):
//  - a cell's input event: OnCellInput; a button's click: OnClick;
//  - a paste into a cell (Ctrl+V, the context menu's Paste; the paste event, no permission
//    asked): a whole grid fills the grid, any other text has its first line pasted into the cell
//    as an ordinary edit;
//  - Ctrl+Shift+V (Paste Grid) and Ctrl+Shift+C (Copy Grid) anywhere, through the asynchronous
//    clipboard; the bar under the window (#bar): Hint, Explain, Paste grid (which offers a box to
//    paste into where the browser refuses to read the clipboard) and Copy grid; Ctrl+H (Hint) and
//    Ctrl+E (Explain) anywhere, taken in the capture phase before the browser's own keys;
//    Alt+letter presses the button of that access key; an arrow key in a cell goes to OnArrowKey,
//    which moves to the neighbouring cell or leaves the key to the caret;
//  - the focused cell is scrolled into view when it takes the focus and when the visual viewport
//    shrinks (an on-screen keyboard opens).
// Every call into the program runs through a promise (a handler may wait in a dialog); while a
// handler waits in one, further input is dropped, as the desktop drops it, and the next Sync shows
// the cells' texts again.
#pragma once

#include <string>
#include <vector>

namespace quorvel {

class WebWindowSystem;

// Hands the page's scripts the numbers and names they share with the program (page_constants.h);
// first, before any other call here or in dialogs.h.
void SharePageConstants();
void InstallPageEvents(WebWindowSystem& ws);
// Calls ws.ApplyLocale() once the page has shown its first frame with the window.
void ApplyLocaleAfterFirstFrame(WebWindowSystem& ws);
// The cells' texts as the document shows them, into the tab's session storage (quietly nothing
// where storage is unavailable or full).
void SaveCellsToSession();
// The 81 texts kept by SaveCellsToSession in this tab; false when there are none.
bool LoadCellsFromSession(std::vector<std::string>& texts);
// True once after the page's script dropped a person's edit of a cell (a handler was waiting):
// the inputs may then show texts that differ from the cells'.
bool TakeDroppedEdits();
// Replaces the window with the ended view (#ended: a line saying the program has ended and a
// Start Again button that reloads the page) and forgets the kept cells, so that the new start is
// empty.
void ShowEndedPage();

}  // namespace quorvel
