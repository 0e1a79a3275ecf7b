#pragma once
// Text cipher of the SDK's preference records: Triple DES (ECB, PKCS7) keyed by the MD5 of a
// pass phrase, Base64 out. Equal texts give equal cipher texts.
#include <optional>
#include <stdexcept>
#include <string>

namespace Orvane::Core::Pref {

// A stored record that cannot be read (not Base64, bad padding, not JSON of the record).
class PrefReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EncryptUtils {
 public:
  // The pass phrase is a setting, never logged; stored entries need the same one to be read.
  static constexpr const char* PASSPHRASE_ENV = "PETHEIST_SDK_PREF_PASSPHRASE";
  static constexpr const char* DEFAULT_KEY = "Tq3VmX8kLr2NwB7zJd4F";

  static bool IsNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }
  static std::string Encrypt(const std::string& text);
  // Throws PrefReadError for text that is not Base64 or does not decipher with valid padding.
  static std::string Decrypt(const std::string& cipher);

 private:
  static std::string Key();
};

}  // namespace Orvane::Core::Pref
