#pragma once
// The data cipher of the store: AES-256-CBC over a UTF-8 byte order mark and the text, zero padded
// to whole blocks, starting from the same IV for every message. Byte buffers are std::string.
//
// This obfuscates local saves; anyone holding the program can recover the key.
#include <stdexcept>
#include <string>
#include <string_view>

namespace Quarrow {

// Cipher bytes that cannot be decrypted (length not a multiple of the block size).
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BaoMat {
 public:
  // Throws std::invalid_argument naming "plainText" for an empty text.
  static std::string MaHoa(std::string_view plainText);
  // The whole decrypted text, zero padding included (as U+0000 characters). Throws
  // std::invalid_argument naming "cipherText" for no bytes, CipherError for a bad length.
  static std::string GiaiMa(std::string_view cipherText);
  // MD5 of the UTF-8 bytes as 32 uppercase hex digits.
  static std::string GetMD5(std::string_view input);
};

}  // namespace Quarrow
