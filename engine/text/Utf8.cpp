/*
 * Decodes bytes to code points and back by plain bit work, with no state kept between calls. Next
 * does all the reading: Decode, DecodeToCodePoints and IsValid each loop over it until the index
 * reaches the end. It needs an index inside the text and moves it on by at least one byte, so
 * those loops end. Append does the writing, for Encode and for the replacements in Decode.
 */
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at bytes[i]; advances i past it, or past the maximal ill-formed
// subpart (at least one byte) and gives U+FFFD.
char32_t Next(std::string_view s, size_t& i) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = b(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len;
  char32_t cp;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 are left out: as lead bytes they could only spell values below 0x80 in two bytes.
  if (c >= 0xC2 && c <= 0xDF) {
    len = 2;
    cp = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    len = 3;
    cp = c & 0x0F;
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    len = 4;
    cp = c & 0x07;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    // A stray continuation byte, C0, C1 or F5 to FF is replaced on its own.
    ++i;
    return kReplacement;
  }
  ++i;
  for (int k = 1; k < len; ++k, ++i) {
    if (i >= s.size()) return kReplacement;
    unsigned char t = b(i);
    unsigned char l = k == 1 ? lo : 0x80, h = k == 1 ? hi : 0xBF;
    // That byte may start the next character: E2 82 41 gives U+FFFD, then "A".
    if (t < l || t > h) return kReplacement;  // i stays on the offending byte
    // E2 82 AC runs 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (t & 0x3F);
  }
  return cp;
}

// Expects a valid code point and does not check it; Encode replaces surrogates and too large
// values first.
void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string_view Body(std::string_view bytes, bool strip) {
  if (strip && bytes.starts_with(Utf8::kByteOrderMark)) bytes.remove_prefix(Utf8::kByteOrderMark.size());
  return bytes;
}

}  // namespace

std::string Utf8::Decode(std::string_view bytes, bool stripByteOrderMark) {
  std::string_view s = Body(bytes, stripByteOrderMark);
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    char32_t cp = Next(s, i);
    // U+FFFD comes back both for bad bytes and for a real U+FFFD in the input; comparing the bytes
    // tells them apart, as in IsValid.
    if (cp == kReplacement && !(i - start == 3 && s.substr(start, 3) == "\xEF\xBF\xBD"))
      Append(out, kReplacement);
    else
      out.append(s.substr(start, i - start));
  }
  return out;
}

std::u32string Utf8::DecodeToCodePoints(std::string_view bytes, bool stripByteOrderMark) {
  std::string_view s = Body(bytes, stripByteOrderMark);
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) out += Next(s, i);
  return out;
}

std::string Utf8::Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    Append(out, cp);
  }
  return out;
}

bool Utf8::IsValid(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    size_t start = i;
    if (Next(bytes, i) == kReplacement && bytes.substr(start, i - start) != "\xEF\xBF\xBD") return false;
  }
  return true;
}

}  // namespace engine
