// SPDX-License-Identifier: MIT
// AccessibleAnnotations on a real EDIT control: what a screen reader reads back through MSAA
// (AccessibleObjectFromWindow, get_accName, get_accDescription) after setting and clearing, as
// far as the system has the annotation service; everywhere, no call fails loudly.
#include "win32/accessibility.h"

#include <oleacc.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

#include "win32/text.h"

namespace quorvel {
namespace {

enum class Property { kName, kDescription };

// The client object's accessible name or accessible description as MSAA gives it, or nothing when
// MSAA cannot.
std::optional<std::string> ReadBack(HWND window, Property property) {
  IAccessible* accessible = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&accessible))))
    return std::nullopt;
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR text = nullptr;
  const HRESULT result = property == Property::kName ? accessible->get_accName(self, &text)
                                                     : accessible->get_accDescription(self, &text);
  accessible->Release();
  if (FAILED(result)) return std::nullopt;
  std::string narrow = text ? Narrow(std::wstring_view(text, SysStringLen(text))) : std::string();
  SysFreeString(text);
  return narrow;
}

class Annotations : public testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"window", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                              nullptr, nullptr, nullptr);
    cell_ = CreateWindowExW(0, L"EDIT", L"5", WS_CHILD | WS_VISIBLE, 10, 10, 41, 25, window_,
                            nullptr, nullptr, nullptr);
    ASSERT_NE(cell_, nullptr);
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
  HWND cell_ = nullptr;
};

TEST_F(Annotations, ReadBackAsSetAndGoneWhenCleared) {
  AccessibleAnnotations annotations;
  const bool name_set = annotations.SetName(cell_, "Box 1, cell 0");
  const bool description_set = annotations.SetDescription(cell_, "Row 1, column 1, found by Solve");
  EXPECT_TRUE(annotations.Available() || (!name_set && !description_set));
  // Wine 8 has the service object, but its SetHwndPropStr is a stub that returns E_NOTIMPL.
  if (!name_set || !description_set) GTEST_SKIP() << "the annotation service takes no annotations";
  EXPECT_EQ(ReadBack(cell_, Property::kName), "Box 1, cell 0");
  EXPECT_EQ(ReadBack(cell_, Property::kDescription), "Row 1, column 1, found by Solve");

  EXPECT_TRUE(annotations.SetName(cell_, "Box 9, cell \xF0\x9F\x98\x80"));
  EXPECT_EQ(ReadBack(cell_, Property::kName), "Box 9, cell \xF0\x9F\x98\x80");
  annotations.Clear(cell_);
  EXPECT_NE(ReadBack(cell_, Property::kName), "Box 9, cell \xF0\x9F\x98\x80");
}

TEST_F(Annotations, ClearedWhenTheObjectGoes) {
  {
    AccessibleAnnotations annotations;
    if (!annotations.SetName(cell_, "Box 2, cell 4"))
      GTEST_SKIP() << "the annotation service takes no annotations";
    ASSERT_EQ(ReadBack(cell_, Property::kName), "Box 2, cell 4");
  }
  EXPECT_NE(ReadBack(cell_, Property::kName), "Box 2, cell 4");
}

// Whether or not the service is there: a gone or null window, a cleared window that was never
// set, and an object on a thread whose COM is multithreaded all end quietly.
TEST_F(Annotations, BadWindowsAndComModesFailQuietly) {
  AccessibleAnnotations annotations;
  EXPECT_FALSE(annotations.SetName(nullptr, "x"));
  HWND gone = CreateWindowExW(0, L"EDIT", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_FALSE(annotations.SetDescription(gone, "x"));
  annotations.Clear(cell_);
  annotations.Clear(nullptr);

  std::thread multithreaded([cell = cell_] {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
      AccessibleAnnotations other;
      const bool set = other.SetName(cell, "Box 3, cell 3");
      EXPECT_TRUE(other.Available() || !set);
    }
    CoUninitialize();
  });
  multithreaded.join();
}

}  // namespace
}  // namespace quorvel
