// SPDX-License-Identifier: MIT
// ReadClipboardText / WriteClipboardText against the real clipboard: round trips of texts of
// every kind, what other programs see, an empty clipboard, one holding no text, and a clipboard
// that another thread holds open.
#include "win32/clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "win32/text.h"

namespace quorvel {
namespace {

using namespace std::string_view_literals;

class Clipboard : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = CreateWindowExW(0, L"STATIC", L"clipboard owner", 0, 0, 0, 10, 10, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(owner_, nullptr);
  }
  void TearDown() override { DestroyWindow(owner_); }

  // Puts one block of the given format on the clipboard, as another program would.
  void PutRaw(UINT format, const void* data, std::size_t bytes) {
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(memory), data, bytes);
    GlobalUnlock(memory);
    ASSERT_NE(SetClipboardData(format, memory), nullptr);
    CloseClipboard();
  }

  // The clipboard's CF_UNICODETEXT as another program reads it.
  std::wstring GetRaw() {
    EXPECT_TRUE(OpenClipboard(owner_));
    std::wstring text;
    if (HANDLE handle = GetClipboardData(CF_UNICODETEXT)) {
      text = static_cast<const wchar_t*>(GlobalLock(handle));
      GlobalUnlock(handle);
    }
    CloseClipboard();
    return text;
  }

  HWND owner_ = nullptr;
};

class ClipboardRoundTrip : public Clipboard, public testing::WithParamInterface<std::string> {};

TEST_P(ClipboardRoundTrip, WritesWhatOthersReadAndReadsItBack) {
  const std::string& text = GetParam();
  ASSERT_TRUE(WriteClipboardText(owner_, text));
  EXPECT_EQ(GetRaw(), Widen(text));
  EXPECT_EQ(ReadClipboardText(owner_), text);
}

std::string Megabyte() {
  std::string text;
  while (text.size() < (1u << 20)) text += "1 2 3\r\n\xF0\x9F\x98\x80\xC3\xA9\t";
  return text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ClipboardRoundTrip,
                         testing::Values("", "5", "1 2 3\r\n4 5 6", "\xF0\x9F\x98\x80 4",
                                         "\xE2\x80\x8F"
                                         "9\xE2\x80\xAE",
                                         Megabyte()));

TEST_F(Clipboard, ReadsTextAnotherProgramPut) {
  const std::wstring text = L"3 \xD83D\xDE00 \u00E9";
  PutRaw(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  EXPECT_EQ(ReadClipboardText(owner_), "3 \xF0\x9F\x98\x80 \xC3\xA9");
}

// A block without its closing NUL is not read past its end (Wine itself ends such a block one
// unit early, Windows may not: either way the text is a prefix of the block); a NUL ends the text.
TEST_F(Clipboard, TextEndsAtNulOrBlockEnd) {
  PutRaw(CF_UNICODETEXT, L"12", 2 * sizeof(wchar_t));
  const std::optional<std::string> unterminated = ReadClipboardText(owner_);
  ASSERT_TRUE(unterminated.has_value());
  EXPECT_TRUE("12"sv.starts_with(*unterminated)) << *unterminated;
  PutRaw(CF_UNICODETEXT,
         L"7\0"
         L"8",
         4 * sizeof(wchar_t));
  EXPECT_EQ(ReadClipboardText(owner_), "7");
}

TEST_F(Clipboard, EmptyClipboardGivesNothing) {
  ASSERT_TRUE(OpenClipboard(owner_));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(ReadClipboardText(owner_), std::nullopt);
}

TEST_F(Clipboard, NonTextFormatGivesNothing) {
  const UINT format = RegisterClipboardFormatW(L"Quorvel test bytes");
  ASSERT_NE(format, 0u);
  PutRaw(format, "\x01\x02\x03", 3);
  EXPECT_EQ(ReadClipboardText(owner_), std::nullopt);
}

// Another thread holds the clipboard open until told to let go.
class ClipboardHolder {
 public:
  ClipboardHolder()
      : opened_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
        thread_([this] {
          opened_ok_ = OpenClipboard(nullptr) != FALSE;
          SetEvent(opened_);
          WaitForSingleObject(release_, INFINITE);
          if (opened_ok_) CloseClipboard();
        }) {
    WaitForSingleObject(opened_, INFINITE);
  }
  ~ClipboardHolder() {
    Release();
    thread_.join();
    CloseHandle(opened_);
    CloseHandle(release_);
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;

  bool Holds() const { return opened_ok_; }
  void Release() { SetEvent(release_); }

 private:
  HANDLE opened_;
  HANDLE release_;
  bool opened_ok_ = false;
  std::thread thread_;
};

TEST_F(Clipboard, HeldByAnotherGivesNothingAndLeavesItAlone) {
  ASSERT_TRUE(WriteClipboardText(owner_, "before"));
  ClipboardHolder holder;
  ASSERT_TRUE(holder.Holds());
  EXPECT_EQ(ReadClipboardText(owner_), std::nullopt);
  EXPECT_FALSE(WriteClipboardText(owner_, "after"));
  holder.Release();
  EXPECT_EQ(ReadClipboardText(owner_), "before");
}

// A holder that lets go after a moment is waited for.
TEST_F(Clipboard, BrieflyHeldIsWaitedFor) {
  ASSERT_TRUE(WriteClipboardText(owner_, "4 5 6"));
  ClipboardHolder holder;
  ASSERT_TRUE(holder.Holds());
  std::thread releaser([&holder] {
    Sleep(15);
    holder.Release();
  });
  EXPECT_EQ(ReadClipboardText(owner_), "4 5 6");
  releaser.join();
}

}  // namespace
}  // namespace quorvel
