#include "sdk/OrvaneConfig.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"

namespace Orvane {

std::shared_ptr<OrvaneConfig> OrvaneConfig::s_config;

namespace {
bool missingReported = false;
}

OrvaneConfig* OrvaneConfig::Find() {
  if (s_config) return s_config.get();
  const std::string path = s_rootFolderName + "/" + "Orvane.OrvaneConfig";
  s_config = engine::Resources::Load<OrvaneConfig>(path);
  if (s_config) return s_config.get();
  // Once per run; later accesses keep looking, quietly.
  if (!missingReported) engine::Debug::LogError("OrvaneConfig not found in resources: " + path);
  missingReported = true;
  return nullptr;
}

bool OrvaneConfig::IsPlainHost(const std::string& host) {
  if (host.empty()) return false;
  for (char c : host)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '[' || c == ']' || c == ':'))
      return false;
  return true;
}

OrvaneConfig& OrvaneConfig::CONFIG() {
  if (auto* c = Find()) return *c;
  static OrvaneConfig fallback = [] {
    OrvaneConfig c;
    c.appToken.clear();
    return c;
  }();
  return fallback;
}

void OrvaneConfig::Init() {}

}  // namespace Orvane
