/*
 * Reads a user's string properties as typed values. Find gives a pointer to the stored text, or
 * null when the map or the key is absent; each typed getter parses that text into a local and
 * falls back to the caller's default if either step fails.
 */
#include "sdk/message/UserInfo.h"

#include "engine/text/NumberText.h"

namespace com::orvane::sdk::message {

const std::string* UserInfo::Find(const std::string& key) const {
  // The map itself may be unset, and looking into an empty optional is undefined.
  if (!properties) return nullptr;
  auto it = properties->find(key);
  return it == properties->end() ? nullptr : &it->second;
}

int32_t UserInfo::GetIntProperty(const std::string& key, int32_t def) const {
  const std::string* e = Find(key);
  int32_t v = 0;
  // The parser's result is tested and not v, so a stored "0" gives 0 and not def.
  return e && engine::text::TryParseInt(*e, v) ? v : def;
}

float UserInfo::GetFloatProperty(const std::string& key, float def) const {
  const std::string* e = Find(key);
  float v = 0;
  return e && engine::text::TryParseFloat(*e, v) ? v : def;
}

double UserInfo::GetDoubleProperty(const std::string& key, double def) const {
  const std::string* e = Find(key);
  double v = 0;
  return e && engine::text::TryParseDouble(*e, v) ? v : def;
}

bool UserInfo::GetBooleanProperty(const std::string& key, bool def) const {
  const std::string* e = Find(key);
  bool v = false;
  return e && engine::text::TryParseBool(*e, v) ? v : def;
}

std::string UserInfo::GetProperty(const std::string& key, const std::string& def) const {
  const std::string* e = Find(key);
  return e ? *e : def;
}

}  // namespace com::orvane::sdk::message
