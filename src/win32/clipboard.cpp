// SPDX-License-Identifier: MIT
#include "win32/clipboard.h"

#include <cstring>
#include <cwchar>

#include "win32/text.h"

namespace quorvel {

namespace {

// Tries of OpenClipboard and the pause between two: another process holding the clipboard
// (a clipboard manager, a remote desktop) usually lets go within a few milliseconds.
constexpr int kOpenTries = 10;
constexpr DWORD kOpenPauseMs = 10;
static_assert(kOpenTries * kOpenPauseMs <= 200, "a person should not notice the wait");

// The clipboard, open for as long as this lives.
class OpenClipboardScope {
 public:
  explicit OpenClipboardScope(HWND owner) {
    for (int attempt = 0; attempt < kOpenTries && !open_; ++attempt) {
      if (attempt > 0) Sleep(kOpenPauseMs);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~OpenClipboardScope() {
    if (open_) CloseClipboard();
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

// A global memory block, locked for as long as this lives.
class GlobalLockScope {
 public:
  explicit GlobalLockScope(HGLOBAL memory)
      : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  ~GlobalLockScope() {
    if (data_) GlobalUnlock(memory_);
  }
  GlobalLockScope(const GlobalLockScope&) = delete;
  GlobalLockScope& operator=(const GlobalLockScope&) = delete;

  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

}  // namespace

std::optional<std::string> ReadClipboardText(HWND owner) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  OpenClipboardScope clipboard(owner);
  if (!clipboard.IsOpen()) return std::nullopt;
  HANDLE handle = GetClipboardData(CF_UNICODETEXT);
  if (!handle) return std::nullopt;
  GlobalLockScope lock(handle);
  if (!lock.Data()) return std::nullopt;
  // The block holds at most GlobalSize bytes: the text ends at its NUL or at the block's end,
  // whichever comes first, so that a block without its NUL is not read past.
  const auto* text = static_cast<const wchar_t*>(lock.Data());
  const std::size_t units = GlobalSize(handle) / sizeof(wchar_t);
  return Narrow(std::wstring_view(text, wcsnlen(text, units)));
}

namespace {

// A movable global block holding the text and its closing NUL, or null when out of memory.
HGLOBAL CopyToGlobal(const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) return nullptr;
  const bool copied = [&] {
    const GlobalLockScope lock(memory);
    if (lock.Data()) std::memcpy(lock.Data(), text.c_str(), bytes);
    return lock.Data() != nullptr;
  }();
  if (copied) return memory;
  GlobalFree(memory);
  return nullptr;
}

}  // namespace

bool WriteClipboardText(HWND owner, std::string_view utf8) {
  HGLOBAL memory = CopyToGlobal(Widen(utf8));
  if (!memory) return false;
  const OpenClipboardScope clipboard(owner);
  if (clipboard.IsOpen() && EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory))
    return true;  // the clipboard owns the block now
  // cppcheck takes SetClipboardData for a free even when it fails; the block is still ours then.
  // cppcheck-suppress doubleFree
  GlobalFree(memory);
  return false;
}

}  // namespace quorvel
