// SPDX-License-Identifier: MIT
// Printing: the page-fit arithmetic, the client area drawn onto a device (a bitmap stands in for
// the printer's page), and PrintClientArea's dialog path as far as Wine shows it without a printer.
#include "win32/print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/text.h"
#include "window/program_title.h"

namespace quorvel {
namespace {

struct FitCase {
  const char* name;
  int source_width, source_height, page_width, page_height;
  PixelRect fit;
};

class PrintFitRect : public testing::TestWithParam<FitCase> {};

TEST_P(PrintFitRect, LargestOfSameAspectCentred) {
  const FitCase& c = GetParam();
  EXPECT_EQ(FitRect(c.source_width, c.source_height, c.page_width, c.page_height), c.fit);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrintFitRect,
    testing::Values(
        // The window at 96 dpi (644 x 452) on A4 at 600 dpi (printable 4960 x 7016): width-bound.
        FitCase{"WindowOnPortraitA4", 644, 452, 4960, 7016, {0, 1767, 4960, 3481}},
        // On landscape A4 (7016 x 4960): still width-bound, as 644/452 > 7016/4960.
        FitCase{"WindowOnLandscapeA4", 644, 452, 7016, 4960, {0, 18, 7016, 4924}},
        FitCase{"HeightBound", 100, 50, 400, 100, {100, 0, 200, 100}},
        FitCase{"ExactDouble", 644, 452, 1288, 904, {0, 0, 1288, 904}},
        FitCase{"ShrinksToo", 400, 200, 100, 100, {0, 25, 100, 50}},
        FitCase{"OddMarginRoundsDown", 10, 10, 15, 10, {2, 0, 10, 10}},
        FitCase{"HugeSizesNoOverflow",
                100000,
                1,
                2000000000,
                2000000000,
                {0, 999990000, 2000000000, 20000}},
        FitCase{"EmptySource", 0, 452, 4960, 7016, {}}, FitCase{"EmptyPage", 644, 452, 4960, 0, {}},
        FitCase{"NegativeSize", -644, 452, 4960, 7016, {}}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return DefWindowProcW(window, message, wparam, lparam);
}

// A window class whose windows show nothing but their background colour.
void RegisterColourClass(const wchar_t* name, COLORREF colour) {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = PlainProc;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hbrBackground = CreateSolidBrush(colour);
  window_class.lpszClassName = name;
  RegisterClassW(&window_class);
}

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A page: a white 32-bit bitmap selected into a memory DC.
class Page {
 public:
  Page(int width, int height) : width_(width), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(kWhite);
    FillRect(dc_, &all, white);
    DeleteObject(white);
  }
  ~Page() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  HDC Dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    GdiFlush();
    const DWORD pixel = static_cast<const DWORD*>(bits_)[y * width_ + x];  // 0x00RRGGBB
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

 private:
  int width_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// A shown window of client area 100 x 50: red, with a blue child control over its right half.
class ShownWindow : public testing::Test {
 protected:
  void SetUp() override {
    RegisterColourClass(L"QuorvelPrintTestRed", kRed);
    RegisterColourClass(L"QuorvelPrintTestBlue", kBlue);
    RECT frame{0, 0, 100, 50};
    AdjustWindowRectEx(&frame, WS_POPUP, FALSE, 0);
    window_ = CreateWindowExW(0, L"QuorvelPrintTestRed", L"print", WS_POPUP | WS_VISIBLE, 0, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    HWND child = CreateWindowExW(0, L"QuorvelPrintTestBlue", L"", WS_CHILD | WS_VISIBLE, 50, 0, 50,
                                 50, window_, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    RECT client{};
    GetClientRect(window_, &client);
    ASSERT_EQ(client.right, 100);
    ASSERT_EQ(client.bottom, 50);
  }
  void TearDown() override { DestroyWindow(window_); }

  HWND window_ = nullptr;
};

// Onto a 400 x 100 page the 100 x 50 area goes at 100,0, 200 x 100: red left, blue right, the
// margins left white.
TEST_F(ShownWindow, DrawnScaledAndCentredWithItsControls) {
  const Page page(400, 100);
  ASSERT_TRUE(DrawClientArea(window_, page.Dc(), 400, 100));
  EXPECT_EQ(page.At(50, 50), kWhite);
  EXPECT_EQ(page.At(110, 10), kRed);
  EXPECT_EQ(page.At(190, 90), kRed);
  EXPECT_EQ(page.At(210, 10), kBlue);
  EXPECT_EQ(page.At(290, 90), kBlue);
  EXPECT_EQ(page.At(350, 50), kWhite);
}

TEST_F(ShownWindow, NothingToDrawIsAFailureNotACrash) {
  const Page page(10, 10);
  EXPECT_FALSE(DrawClientArea(window_, page.Dc(), 0, 10));
  EXPECT_FALSE(DrawClientArea(nullptr, page.Dc(), 10, 10));
}

// Closes every dialog PrintClientArea shows (the print dialog, or the message box saying no
// printer is there), noting its title, so that the test ends either way.
struct DialogCloser {
  std::vector<std::wstring> titles;
};

BOOL CALLBACK CloseThreadDialog(HWND window, LPARAM lparam) {
  wchar_t class_name[16] = {};
  GetClassNameW(window, class_name, 16);
  if (std::wstring(class_name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  reinterpret_cast<DialogCloser*>(lparam)->titles.emplace_back(title);
  PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
  return TRUE;
}

TEST_F(ShownWindow, PrintDialogCancelledOrNoPrinterReportedEndsQuietly) {
  DialogCloser closer;
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&closer));
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR, DWORD) {
    HWND window = FindWindowW(L"QuorvelPrintTestRed", nullptr);
    EnumThreadWindows(GetCurrentThreadId(), CloseThreadDialog,
                      GetWindowLongPtrW(window, GWLP_USERDATA));
  });
  PrintClientArea(window_);
  KillTimer(nullptr, timer);
  // Wine 8 without a printer still shows its print dialog; cancelling it must show nothing more.
  // Where the dialog cannot open at all, the one dialog is the program's message box instead.
  ASSERT_EQ(closer.titles.size(), 1u);
  EXPECT_TRUE(closer.titles[0] == L"Print" || closer.titles[0] == Widen(kProgramTitle))
      << Narrow(closer.titles[0]);
  EXPECT_TRUE(IsWindow(window_));
}

}  // namespace
}  // namespace quorvel
