#include "quarrow/data/BaoMat.h"

#include "engine/crypto/Crypto.h"
#include "engine/text/Utf8.h"
#include "quarrow/data/Key.h"

namespace Quarrow {

namespace {

constexpr size_t kBlock = 16;

struct Material {
  std::string key;
  std::string iv;
};

// Built once into its own storage; the stored tables stay as they are.
const Material& CipherMaterial() {
  static const Material m = [] {
    Material out;
    out.key.resize(Key::key.size());
    for (size_t i = 0; i < Key::key.size(); ++i)
      out.key[i] = static_cast<char>(static_cast<uint8_t>(Key::key[i] * Key::keyMultiplier));
    out.iv.resize(Key::vector.size());
    for (size_t i = 0; i < Key::vector.size(); ++i)
      out.iv[i] = static_cast<char>(static_cast<uint8_t>(Key::vector[i] * Key::vectorMultiplier));
    return out;
  }();
  return m;
}

}  // namespace

std::string BaoMat::MaHoa(std::string_view plainText) {
  if (plainText.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'plainText')");
  std::string plain;
  plain.reserve(engine::Utf8::kByteOrderMark.size() + plainText.size() + kBlock);
  plain.append(engine::Utf8::kByteOrderMark);
  plain.append(plainText);
  plain.resize((plain.size() + kBlock - 1) / kBlock * kBlock, '\0');
  const Material& m = CipherMaterial();
  auto out = engine::crypto::Aes256CbcEncryptNoPadding(m.key, m.iv, plain);
  if (!out) throw CipherError("encryption failed");
  return std::move(*out);
}

std::string BaoMat::GiaiMa(std::string_view cipherText) {
  if (cipherText.empty()) throw std::invalid_argument("Value cannot be null or empty. (Parameter 'cipherText')");
  if (cipherText.size() % kBlock != 0) throw CipherError("The input data is not a complete block.");
  const Material& m = CipherMaterial();
  auto plain = engine::crypto::Aes256CbcDecryptNoPadding(m.key, m.iv, cipherText);
  if (!plain) throw CipherError("decryption failed");
  return engine::Utf8::Decode(*plain, true);
}

std::string BaoMat::GetMD5(std::string_view input) { return engine::crypto::Md5Hex(input, true); }

}  // namespace Quarrow
