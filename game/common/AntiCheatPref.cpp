/*
 * Keeps each saved value as one encrypted text in the preference store and turns it back on
 * reading. Number setters and getters convert to and from text and go through SetString and
 * GetString, which add the prefix and call Encrypt and Decrypt. The passphrase and the prefix are
 * shared static state, so a value has to be read under the same pair it was written with. Stored
 * text that cannot be decrypted gives the caller's default and a warning.
 */
#include "game/common/AntiCheatPref.h"

#include <cstdlib>
#include <mutex>
#include <set>

#include "engine/core/Debug.h"
#include "engine/crypto/Crypto.h"
#include "engine/json/Json.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/text/NumberText.h"
#include "engine/text/Utf8.h"

#ifndef PETHEIST_PREF_PASSPHRASE
#define PETHEIST_PREF_PASSPHRASE "pilwort"
#endif

namespace {

std::string DefaultPassphrase() {
  // A variable that is set but empty counts as unset, so the built-in passphrase applies.
  const char* env = std::getenv("PETHEIST_PREF_PASSPHRASE");
  return env && *env ? std::string(env) : std::string(PETHEIST_PREF_PASSPHRASE);
}

std::string& Passphrase() {
  // Built at the first use; after that the environment is read again only by ResetKey.
  static std::string passphrase = DefaultPassphrase();
  return passphrase;
}

// One line per key and session, naming the key only: the value may be anything.
void WarnUnreadable(const std::string& key) {
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  if (warned.insert(key).second)
    engine::Debug::LogWarning("Saved value of " + engine::Excerpt(key) + " cannot be read; its default is used");
}

}  // namespace

std::string AntiCheatPref::prefix = "anticheat_";

void AntiCheatPref::SetKey(const std::string& passphrase) { Passphrase() = passphrase; }
void AntiCheatPref::ResetKey() { Passphrase() = DefaultPassphrase(); }

// Derived anew on each call, so a passphrase from SetKey applies from the next value on.
std::string AntiCheatPref::CipherKey() { return engine::crypto::Md5(Passphrase()); }

std::string AntiCheatPref::Encrypt(const std::string& toEncrypt) {
  // Empty text is stored as it is, and GetString takes empty as absent, so a saved "" reads back
  // as the default.
  if (toEncrypt.empty()) return toEncrypt;
  auto cipher = engine::crypto::TripleDesEcbEncrypt(CipherKey(), toEncrypt);
  return cipher ? engine::crypto::Base64Encode(*cipher) : std::string();
}

// Undoes Encrypt in reverse order. A step that fails ends in nullopt, which lets GetString tell an
// unreadable value from a decrypted one.
std::optional<std::string> AntiCheatPref::Decrypt(const std::string& toDecrypt) {
  if (toDecrypt.empty()) return std::nullopt;
  auto bytes = engine::crypto::Base64Decode(toDecrypt);
  if (!bytes) return std::nullopt;
  auto plain = engine::crypto::TripleDesEcbDecrypt(CipherKey(), *bytes);
  if (!plain) return std::nullopt;
  return engine::Utf8::Decode(*plain);
}

void AntiCheatPref::SetString(const std::string& key, const std::string& value) {
  engine::PlayerPrefs::SetString(prefix + key, Encrypt(value));
}

std::string AntiCheatPref::GetString(const std::string& key, const std::string& def) {
  std::string stored = engine::PlayerPrefs::GetString(prefix + key, "");
  if (stored.empty()) return def;
  auto plain = Decrypt(stored);
  if (!plain) {
    WarnUnreadable(prefix + key);
    return def;
  }
  return *plain;
}

void AntiCheatPref::SetInt(const std::string& key, int value) { SetString(key, engine::text::ToText(value)); }

int AntiCheatPref::GetInt(const std::string& key, int def) {
  // The default travels as text: with def 5 an absent value comes back as "5" and parses to 5, so
  // the warning below is left for stored text that is not a number.
  std::string text = GetString(key, engine::text::ToText(def));
  int32_t v;
  if (engine::text::TryParseInt(text, v)) return v;
  WarnUnreadable(prefix + key);
  return def;
}

void AntiCheatPref::SetLong(const std::string& key, int64_t value) { SetString(key, engine::text::ToText(value)); }

int64_t AntiCheatPref::GetLong(const std::string& key, int64_t def) {
  std::string text = GetString(key, engine::text::ToText(def));
  int64_t v;
  if (engine::text::TryParseLong(text, v)) return v;
  WarnUnreadable(prefix + key);
  return def;
}

void AntiCheatPref::SetFloat(const std::string& key, float value) {
  SetString(key, engine::text::ToText(value, *engine::Culture::Current()));
}

float AntiCheatPref::GetFloat(const std::string& key, float def) {
  // One culture serves both the default's text and the parsing, so the decimal separators agree.
  auto culture = engine::Culture::Current();
  std::string text = GetString(key, engine::text::ToText(def, *culture));
  float v;
  if (engine::text::TryParseFloat(text, v, *culture)) return v;
  WarnUnreadable(prefix + key);
  return def;
}

std::vector<int> AntiCheatPref::GetIntArr(const std::string& key) {
  std::string text = GetString(key, "");
  std::vector<int> out;
  if (text.empty()) return out;
  std::string part;
  // Ends one part: for "[1,x,3]" the calls see "1", "x" and "3", and the result is {1, 3}.
  auto flush = [&] {
    int32_t v;
    if (engine::text::TryParseInt(part, v)) out.push_back(v);
    part.clear();
  };
  for (char c : text) {
    if (c == '[' || c == ']') continue;
    if (c == ',') {
      flush();
    } else {
      part += c;
    }
  }
  // No comma follows the last part, so it is added here.
  flush();
  return out;
}
