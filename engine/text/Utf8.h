#pragma once
// UTF-8 decoding that never throws: each invalid sequence (a maximal ill-formed subpart, as
// Unicode recommends) becomes one U+FFFD.
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  // Well-formed UTF-8 text of the bytes; a leading byte-order mark is dropped when asked.
  static std::string Decode(std::string_view bytes, bool stripByteOrderMark = false);
  // The code points of the bytes, with the same replacement rule.
  static std::u32string DecodeToCodePoints(std::string_view bytes, bool stripByteOrderMark = false);
  // Code points to UTF-8; surrogates and values above U+10FFFF become U+FFFD.
  static std::string Encode(std::u32string_view codePoints);
  static bool IsValid(std::string_view bytes);

  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
};

}  // namespace engine
