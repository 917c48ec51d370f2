// SPDX-License-Identifier: MIT
// A window's accessible name and accessible description for screen readers, set by annotation
// through IAccPropServices (Dynamic Annotation), so that MSAA and UI Automation both expose them.
//
// Conventions: texts in UTF-8; annotations are on the window's client object (OBJID_CLIENT,
// CHILDID_SELF). One object per UI thread: it initialises COM (apartment-threaded) if the thread
// has not, and undoes that when it goes. Where COM or the annotation service is missing, or the
// service takes no annotations (Wine 8's SetHwndPropStr is a stub), every Set does nothing and
// returns false. The annotations this object set are cleared when it goes.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

struct IAccPropServices;

namespace quorvel {

class AccessibleAnnotations {
 public:
  AccessibleAnnotations();
  ~AccessibleAnnotations();
  AccessibleAnnotations(const AccessibleAnnotations&) = delete;
  AccessibleAnnotations& operator=(const AccessibleAnnotations&) = delete;

  // Whether the annotation service could be created (it may still refuse annotations).
  bool Available() const { return services_ != nullptr; }

  bool SetName(HWND window, std::string_view name);
  bool SetDescription(HWND window, std::string_view description);
  // Removes the window's accessible name and accessible description annotations (its own come
  // back).
  void Clear(HWND window);

 private:
  bool Set(HWND window, const GUID& property, std::string_view text);

  IAccPropServices* services_ = nullptr;
  bool uninitialize_com_ = false;
  std::vector<HWND> annotated_;
};

}  // namespace quorvel
