/*
 * Wraps OpenSSL digests, HMAC and block ciphers, and adds hex and Base64 conversion written by
 * hand. The cipher functions check what is particular to their mode, then share RunCipher, which
 * checks key and IV sizes and does the whole operation in one pass. No state is kept between
 * calls, and failures in ciphers and Base64 decoding come back as nullopt.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>

namespace engine::crypto {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const auto* U8(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, bool encrypt, bool padding, std::string_view key,
                                     std::string_view iv, std::string_view in) {
  // OpenSSL takes the key and IV as bare pointers and reads as many bytes as the cipher needs, so
  // a shorter view would be read past its end. ECB has an IV length of 0 and so requires an empty
  // iv.
  if (!cipher || key.size() != static_cast<size_t>(EVP_CIPHER_key_length(cipher))) return std::nullopt;
  if (static_cast<size_t>(EVP_CIPHER_iv_length(cipher)) != iv.size()) return std::nullopt;
  CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) return std::nullopt;
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, U8(key), iv.empty() ? nullptr : U8(iv), encrypt ? 1 : 0) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
  // Padding can add up to one block, hence the extra room.
  std::string out(in.size() + static_cast<size_t>(EVP_CIPHER_block_size(cipher)), '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, U8(in), static_cast<int>(in.size())) != 1) return std::nullopt;
  // With padding on, decryption finds bad padding here. The final part goes straight after the
  // first n1 bytes: encrypting 10 bytes with an 8-byte block gives n1 = 8 and n2 = 8, and the
  // 18-byte buffer is then cut to 16.
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
  out.resize(static_cast<size_t>(n1 + n2));
  return out;
}

std::string Digest(const EVP_MD* md, std::string_view data) {
  // Sized for the largest digest OpenSSL supports; len then gives the real size, such as 16 for
  // MD5 and 32 for SHA-256.
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(data.data(), data.size(), buf, &len, md, nullptr);
  return std::string(reinterpret_cast<char*>(buf), len);
}

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Gives the 6-bit value of a Base64 character ('a' is 26, '0' is 52), or -1 for anything else,
// including '='.
int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Md5(std::string_view data) { return Digest(EVP_md5(), data); }
std::string Md5Hex(std::string_view data, bool upperCase) { return ToHex(Md5(data), upperCase); }
std::string Sha256(std::string_view data) { return Digest(EVP_sha256(), data); }

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char buf[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), U8(data), data.size(), buf, &len);
  return std::string(reinterpret_cast<char*>(buf), len);
}

std::string ToHex(std::string_view bytes, bool upperCase) {
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  // Reading bytes as unsigned keeps the index in range: 0xAF gives 10 and 15, where a signed char
  // would shift to a negative index.
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::optional<std::string> TripleDesEcbEncrypt(std::string_view key16, std::string_view plain) {
  return RunCipher(EVP_des_ede_ecb(), true, true, key16, {}, plain);
}

std::optional<std::string> TripleDesEcbDecrypt(std::string_view key16, std::string_view cipher) {
  // PKCS7 adds at least one byte, so even an empty plaintext encrypts to a full block and valid
  // input here cannot be empty.
  if (cipher.empty() || cipher.size() % 8 != 0) return std::nullopt;
  return RunCipher(EVP_des_ede_ecb(), false, true, key16, {}, cipher);
}

std::optional<std::string> Aes256CbcEncryptNoPadding(std::string_view key32, std::string_view iv16,
                                                     std::string_view plain) {
  if (plain.size() % 16 != 0) return std::nullopt;
  return RunCipher(EVP_aes_256_cbc(), true, false, key32, iv16, plain);
}

std::optional<std::string> Aes256CbcDecryptNoPadding(std::string_view key32, std::string_view iv16,
                                                     std::string_view cipher) {
  if (cipher.size() % 16 != 0) return std::nullopt;
  return RunCipher(EVP_aes_256_cbc(), false, false, key32, iv16, cipher);
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  // Four characters per started group of three bytes: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Going through unsigned char stops bytes of 0x80 and above from sign-extending into the
  // neighbouring bits.
  auto b = [&](size_t k) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[k])); };
  for (; i + 3 <= bytes.size(); i += 3) {
    // Packs 24 bits and cuts them into four 6-bit indexes: "Man" is 0x4D616E, giving 19, 22, 5, 46
    // and so "TWFu".
    unsigned v = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  // One leftover byte fills two characters, with four zero bits at the end: "M" gives "TQ==". Two
  // leftover bytes fill three characters, with two zero bits.
  if (rest == 1) {
    unsigned v = b(i) << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    unsigned v = (b(i) << 16) | (b(i + 1) << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

// Hand-written rather than EVP_DecodeBlock, which accepts blanks and counts padding as output.
std::optional<std::string> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    bool last = i + 4 == text.size();
    int s[4];
    int pad = 0;
    for (int k = 0; k < 4; ++k) {
      char c = text[i + k];
      // Padding is accepted in the last two places of the final group; anywhere else '=' reaches
      // Sextet and is refused as -1.
      if (c == '=' && last && k >= 2) {
        s[k] = 0;
        ++pad;
        continue;
      }
      if (pad > 0) return std::nullopt;  // data after padding
      s[k] = Sextet(c);
      if (s[k] < 0) return std::nullopt;
    }
    unsigned v = (unsigned(s[0]) << 18) | (unsigned(s[1]) << 12) | (unsigned(s[2]) << 6) | unsigned(s[3]);
    // Refuses stray bits behind the last byte, so two different texts cannot decode to the same
    // bytes. "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000 and fails.
    if (pad == 2 && (v & 0xFFFF) != 0) return std::nullopt;
    if (pad == 1 && (v & 0xFF) != 0) return std::nullopt;
    out += static_cast<char>((v >> 16) & 0xFF);
    if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
    if (pad < 1) out += static_cast<char>(v & 0xFF);
  }
  return out;
}

}  // namespace engine::crypto
