// SPDX-License-Identifier: MIT
// What the program's modal dialogs share: an in-memory dialog template (no resource file), the
// dialogs' font, their layout at 96 dpi scaled to the owner's dpi, and their place on the
// owner's monitor.
//
// Conventions: sizes are pixels at 96 dpi (96 = 100 %), scaled edge by edge to the dpi; the font
// is "MS Sans Serif" 8 pt at the dpi. Every size in a template is zero: a dialog lays itself out
// in pixels at WM_INITDIALOG, so that each has one layout, not two.
#pragma once

#include <windows.h>

#include <vector>

namespace quorvel {

inline constexpr int kDialogFontPoints = 8;

// Atoms of the predefined control classes in a dialog template.
inline constexpr WORD kButtonClass = 0x0080;
inline constexpr WORD kEditClass = 0x0081;
inline constexpr WORD kStaticClass = 0x0082;

// An in-memory DLGTEMPLATE with its items, in the dialog font, with no title (WM_INITDIALOG sets
// it) and no texts in its items.
class DialogTemplate {
 public:
  explicit DialogTemplate(DWORD style);

  void Item(WORD classAtom, WORD id, DWORD style, DWORD exStyle = 0);

  // DWORD-aligned, as DialogBoxIndirectParamW requires (vector storage is aligned for any type).
  const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

 private:
  void Word(WORD value) { words_.push_back(value); }
  void Words(std::size_t count, WORD value) { words_.insert(words_.end(), count, value); }
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }

  std::vector<WORD> words_;
};

// The dialog font at the dpi, deleted when this goes (after the dialog that used it).
class DialogFont {
 public:
  explicit DialogFont(UINT dpi);
  ~DialogFont();
  DialogFont(const DialogFont&) = delete;
  DialogFont& operator=(const DialogFont&) = delete;

  HFONT Get() const { return font_; }

 private:
  HFONT font_;
};

// A control's place at 96 dpi, in pixels of the dialog's client area.
struct DialogBox96 {
  int x, y, width, height;
};

int ScaleToDpi(int pixels, UINT dpi);

// Moves the control to the box scaled to the dpi. Scales the edges, not the sizes, so that edges
// that meet at 96 dpi still meet at any dpi.
void PlaceControl(HWND control, const DialogBox96& box, UINT dpi);

// The work area of the monitor the dialog's owner is on (the primary one without an owner).
RECT OwnersWorkArea(HWND dialog);

// Sizes the dialog to a client area of width x height pixels and centres it across the work area,
// a third of the free height above it.
void PlaceDialog(HWND dialog, const RECT& work, int width, int height);

}  // namespace quorvel
