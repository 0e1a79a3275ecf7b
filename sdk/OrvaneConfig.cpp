#include "sdk/OrvaneConfig.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace Orvane {

std::shared_ptr<OrvaneConfig> OrvaneConfig::s_config;

namespace {

bool missingReported = false;

// Resources::Load of the record's JSON text under assets/resources/.
std::optional<std::string> LoadResourceText(const std::string& path) {
  std::ifstream in(engine::Application::assetsPath() + "/resources/" + path + ".json", std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

OrvaneConfig* OrvaneConfig::Find() {
  if (s_config) return s_config.get();
  const std::string path = s_rootFolderName + "/" + "Orvane.OrvaneConfig";
  auto text = LoadResourceText(path);
  if (text) {
    try {
      s_config = std::make_shared<OrvaneConfig>(FromJson(*text));
      return s_config.get();
    } catch (const std::exception& e) {
      if (!missingReported) engine::Debug::LogError("OrvaneConfig " + path + " unreadable: " + e.what());
      missingReported = true;
      return nullptr;
    }
  }
  // Once per run: every later access looks again, quietly.
  if (!missingReported) engine::Debug::LogError("OrvaneConfig not found in resources: " + path);
  missingReported = true;
  return nullptr;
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

OrvaneConfig OrvaneConfig::FromJson(const std::string& jsonText) {
  auto j = nlohmann::json::parse(jsonText);
  if (!j.is_object()) throw std::runtime_error("not a JSON object");
  OrvaneConfig c;
  auto text = [&](const char* key, std::string& field) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
  };
  auto optText = [&](const char* key, std::optional<std::string>& field) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
  };
  auto flag = [&](const char* key, bool& field) {
    if (auto it = j.find(key); it != j.end() && it->is_boolean()) field = it->get<bool>();
  };
  text("appToken", c.appToken);
  text("eventLogHost", c.eventLogHost);
  flag("freeAds", c.freeAds);
  text("admobBanner", c.admobBanner);
  text("admobBannerCollapsible", c.admobBannerCollapsible);
  text("admobInterstitial", c.admobInterstitial);
  text("admobNative", c.admobNative);
  text("admobRewarded", c.admobRewarded);
  text("admobAppOpen", c.admobAppOpen);
  text("admobBannerIos", c.admobBannerIos);
  text("admobBannerCollapsibleIos", c.admobBannerCollapsibleIos);
  text("admobInterstitialIos", c.admobInterstitialIos);
  text("admobNativeIos", c.admobNativeIos);
  text("admobRewardedIos", c.admobRewardedIos);
  text("admobAppOpenIos", c.admobAppOpenIos);
  flag("admobTestAdsOnDevelopmentBuild", c.admobTestAdsOnDevelopmentBuild);
  text("maxSdkKey", c.maxSdkKey);
  text("maxBanner", c.maxBanner);
  text("maxInterstitial", c.maxInterstitial);
  text("maxRewarded", c.maxRewarded);
  text("maxMREC", c.maxMREC);
  text("maxAppOpen", c.maxAppOpen);
  text("maxBannerIos", c.maxBannerIos);
  text("maxInterstitialIos", c.maxInterstitialIos);
  text("maxRewardedIos", c.maxRewardedIos);
  text("maxMRECIos", c.maxMRECIos);
  text("maxAppOpenIos", c.maxAppOpenIos);
  optText("maxBannerBottom", c.maxBannerBottom);
  optText("maxBannerBottomIos", c.maxBannerBottomIos);
  text("ironKey", c.ironKey);
  text("ironRewarded", c.ironRewarded);
  text("adjustAppToken", c.adjustAppToken);
  return c;
}

}  // namespace Orvane
