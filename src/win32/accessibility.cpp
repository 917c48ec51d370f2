// SPDX-License-Identifier: MIT
#include "win32/accessibility.h"

#include <initguid.h>  // defines the GUIDs oleacc.h declares, in this file only
#include <oleacc.h>

#include <algorithm>
#include <array>
#include <string>

#include "win32/text.h"

namespace quorvel {

namespace {

// Names and descriptions are attached to windows through one COM service object, obtained at
// construction and held until destruction. Both setters go through Set, which lists each window it
// has annotated; Clear and the destructor remove every property in this array at once. A property
// passed to Set must therefore also stand here, or its annotation would be left behind.
const std::array<MSAAPROPID, 2> kProperties = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION};

}  // namespace

AccessibleAnnotations::AccessibleAnnotations() {
  const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  // S_OK and S_FALSE (already initialised) both need a CoUninitialize; a thread in the
  // multithreaded apartment (RPC_E_CHANGED_MODE) can use the service as it is.
  uninitialize_com_ = SUCCEEDED(init);
  void* services = nullptr;
  // On failure services_ stays null, which every later method tests before using it.
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, &services)))
    services_ = static_cast<IAccPropServices*>(services);
}

AccessibleAnnotations::~AccessibleAnnotations() {
  if (services_) {
    for (HWND window : annotated_)
      services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                kProperties.data(), static_cast<int>(kProperties.size()));
    // The interface must be released before CoUninitialize, which may unload the server behind it.
    services_->Release();
  }
  if (uninitialize_com_) CoUninitialize();
}

bool AccessibleAnnotations::SetName(HWND window, std::string_view name) {
  return Set(window, PROPID_ACC_NAME, name);
}

bool AccessibleAnnotations::SetDescription(HWND window, std::string_view description) {
  return Set(window, PROPID_ACC_DESCRIPTION, description);
}

void AccessibleAnnotations::Clear(HWND window) {
  if (!services_) return;
  services_->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                            kProperties.data(), static_cast<int>(kProperties.size()));
  // Once off the list, the window is skipped by the destructor unless Set annotates it again.
  annotated_.erase(std::remove(annotated_.begin(), annotated_.end(), window), annotated_.end());
}

bool AccessibleAnnotations::Set(HWND window, const GUID& property, std::string_view text) {
  // IsWindow turns away null and already destroyed handles.
  if (!services_ || !IsWindow(window)) return false;
  const std::wstring wide = Widen(text);
  if (FAILED(services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                       property, wide.c_str())))
    return false;
  // A window given a name and then a description is listed once, since clearing takes both
  // together.
  if (std::find(annotated_.begin(), annotated_.end(), window) == annotated_.end())
    annotated_.push_back(window);
  return true;
}

}  // namespace quorvel
