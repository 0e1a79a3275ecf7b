#pragma once
// Thin wrappers over OpenSSL EVP. Byte buffers are std::string (any byte value allowed).
// Operations that can meet bad input return std::nullopt instead of throwing.
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

// 16-byte MD5 digest (RFC 1321).
std::string Md5(std::string_view data);
// MD5 as 32 hex digits.
std::string Md5Hex(std::string_view data, bool upperCase = false);
// 32-byte SHA-256 digest and HMAC-SHA-256.
std::string Sha256(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);

std::string ToHex(std::string_view bytes, bool upperCase = false);

// Two-key Triple DES (K1, K2, K1) in ECB mode with PKCS7 padding; key is 16 bytes.
// Encrypt gives 8 * (n / 8 + 1) bytes; nullopt only for a key of the wrong size.
std::optional<std::string> TripleDesEcbEncrypt(std::string_view key16, std::string_view plain);
// nullopt for a length that is not a positive multiple of 8, bad padding or a bad key size.
std::optional<std::string> TripleDesEcbDecrypt(std::string_view key16, std::string_view cipher);

// AES-256-CBC without padding: the input must be a multiple of 16 bytes (else nullopt).
std::optional<std::string> Aes256CbcEncryptNoPadding(std::string_view key32, std::string_view iv16,
                                                     std::string_view plain);
std::optional<std::string> Aes256CbcDecryptNoPadding(std::string_view key32, std::string_view iv16,
                                                     std::string_view cipher);

// Standard alphabet with "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: length a multiple of 4, only alphabet characters, padding only at the end and
// with zero bits behind the last character; anything else is nullopt. Empty text decodes to empty.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
