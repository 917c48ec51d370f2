// SPDX-License-Identifier: MIT
#include "web/page_constants.h"

#include <cstdio>
#include <string>

#include "board/geometry.h"
#include "web/form_markup.h"
#include "window/layout.h"
#include "window/program_title.h"
#include "window/shown_window.h"

namespace quorvel {
namespace {

// The DOM's KeyboardEvent.key of each arrow key, in ArrowKey's order.
constexpr ArrowCodes<std::string_view> kArrowKeyNames{"ArrowUp", "ArrowDown", "ArrowLeft",
                                                      "ArrowRight"};

// A JSON object written member by member. Strings are escaped so that the object may also stand
// inside a <script> element of the page ('<' as \u003c).
class JsonObject {
 public:
  void Text(std::string_view name, std::string_view value) {
    Name(name);
    Quoted(value);
  }
  void Number(std::string_view name, long long value) {
    Name(name);
    json_ += std::to_string(value);
  }
  void Texts(std::string_view name, const ArrowCodes<std::string_view>& values) {
    Name(name);
    json_ += '[';
    for (std::size_t n = 0; n < values.size(); ++n) {
      if (n > 0) json_ += ',';
      Quoted(values[n]);
    }
    json_ += ']';
  }
  // Returns a copy with the closing brace; json_ itself stays open.
  std::string Close() { return json_ + '}'; }

 private:
  void Name(std::string_view name) {
    // A length of 1 means json_ holds just its opening brace, so the first member gets no comma:
    // {"a":1,"b":2}.
    json_ += json_.size() == 1 ? "" : ",";
    Quoted(name);
    json_ += ':';
  }
  void Quoted(std::string_view text) {
    json_ += '"';
    for (const char c : text) {
      // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test below
      // 0x20; as unsigned it is 195 and is copied unchanged.
      const auto byte = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        json_ += '\\';
        json_ += c;
      } else if (byte < 0x20 || c == '<') {
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", byte);
        json_ += escape;
      } else {
        json_ += c;
      }
    }
    json_ += '"';
  }

  // Name counts on this single starting character to recognise the first member.
  std::string json_ = "{";
};

}  // namespace

std::string PageConstants() {
  JsonObject page;
  page.Text("programTitle", kProgramTitle);
  page.Number("clientWidth", kClientWidth / kTwipsPerPixel);
  page.Number("cells", kCells);
  page.Text("keptCellsKey", kKeptCellsKey);
  page.Number("longestPastedLineInInput", static_cast<long long>(kLongestPastedLineInInput));
  // The position is the value: the keydown listener passes indexOf(event.key), 2 for "ArrowLeft",
  // which quorvel_arrow_key casts to ArrowKey.
  page.Texts("arrowKeys", kArrowKeyNames);
  // Keys must differ from each other and from those above, as JSON.parse keeps the last of two
  // equal names.
  for (const MarkupName& name : kMarkupNames) page.Text(name.key, name.text);
  return page.Close();
}

}  // namespace quorvel
