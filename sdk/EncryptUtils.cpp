#include "sdk/EncryptUtils.h"

#include <cstdlib>

#include "engine/crypto/Crypto.h"
#include "engine/text/Utf8.h"

namespace Orvane::Core::Pref {

std::string EncryptUtils::Key() {
  const char* env = std::getenv(PASSPHRASE_ENV);
  return env && *env ? std::string(env) : std::string(DEFAULT_KEY);
}

std::string EncryptUtils::Encrypt(const std::string& text) {
  auto cipher = engine::crypto::TripleDesEcbEncrypt(engine::crypto::Md5(Key()), text);
  if (!cipher) throw std::logic_error("EncryptUtils: cipher key of the wrong size");
  return engine::crypto::Base64Encode(*cipher);
}

std::string EncryptUtils::Decrypt(const std::string& cipher) {
  auto bytes = engine::crypto::Base64Decode(cipher);
  if (!bytes) throw PrefReadError("stored record is not valid Base64");
  auto plain = engine::crypto::TripleDesEcbDecrypt(engine::crypto::Md5(Key()), *bytes);
  if (!plain) throw PrefReadError("stored record does not decipher (wrong length or padding)");
  return engine::Utf8::Decode(*plain);
}

}  // namespace Orvane::Core::Pref
