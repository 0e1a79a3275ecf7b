#pragma once
// Outside oracles for the quarrow tests: the openssl command line, run on temp files.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "quarrow/data/Key.h"

namespace quarrow_test {

inline std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// The cipher's key and IV as the file format defines them: each table byte times its multiplier, mod 256.
inline std::string DerivedKeyHex() {
  std::string k;
  for (uint8_t b : Quarrow::Key::key) k += static_cast<char>(static_cast<uint8_t>(b * Quarrow::Key::keyMultiplier));
  return Hex(k);
}
inline std::string DerivedIvHex() {
  std::string v;
  for (uint8_t b : Quarrow::Key::vector)
    v += static_cast<char>(static_cast<uint8_t>(b * Quarrow::Key::vectorMultiplier));
  return Hex(v);
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// `openssl enc -aes-256-cbc -nopad` over `input` (encrypt, or decrypt with `decrypt`); nullopt on failure.
inline std::optional<std::string> OpenSslAes(const std::string& input, bool decrypt,
                                             const std::string& keyHex = DerivedKeyHex(),
                                             const std::string& ivHex = DerivedIvHex()) {
  auto dir = std::filesystem::temp_directory_path();
  static int counter = 0;
  auto in = dir / ("quarrow-oracle-in-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  auto out = in;
  out += ".out";
  WriteAll(in, input);
  std::string cmd = std::string("openssl enc -aes-256-cbc -nopad ") + (decrypt ? "-d " : "") + "-K " + keyHex +
                    " -iv " + ivHex + " -in '" + in.string() + "' -out '" + out.string() + "' 2>/dev/null";
  int rc = std::system(cmd.c_str());
  std::optional<std::string> result;
  if (rc == 0) result = ReadAll(out);
  std::error_code ec;
  std::filesystem::remove(in, ec);
  std::filesystem::remove(out, ec);
  return result;
}

// The byte order mark, the text and zeros up to whole blocks: what the store encrypts.
inline std::string PaddedPlain(const std::string& text) {
  std::string plain = "\xEF\xBB\xBF" + text;
  plain.resize((plain.size() + 15) / 16 * 16, '\0');
  return plain;
}
// File bytes for a text, made by openssl alone.
inline std::string EncryptWithOpenSsl(const std::string& text) {
  auto bytes = OpenSslAes(PaddedPlain(text), false);
  return bytes ? *bytes : std::string();
}
// The plain text of file bytes as openssl decrypts them (byte order mark included).
inline std::string DecryptWithOpenSsl(const std::string& bytes) {
  auto plain = OpenSslAes(bytes, true);
  return plain ? *plain : std::string("<openssl failed>");
}

}  // namespace quarrow_test
