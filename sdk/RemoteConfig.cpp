#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "sdk/AppUtils.h"

namespace Orvane {

std::shared_ptr<RemoteConfig> RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
bool RemoteConfig::isTestMode = false;

namespace {

using json = nlohmann::json;

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

// Member conversions of the remote record: the service gives every value as a text.
bool ToBool(const json& v, const char* name) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_string()) {
    std::string t = Trim(v.get<std::string>());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
  }
  throw std::runtime_error(std::string("Could not convert ") + v.dump() + " to bool for " + name);
}

int32_t ToInt32(const json& v, const char* name) {
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
      return static_cast<int32_t>(i);
  } else if (v.is_string()) {
    std::string t = Trim(v.get<std::string>());
    const char* first = t.data();
    const char* last = t.data() + t.size();
    if (first != last && *first == '+') ++first;
    int32_t out = 0;
    auto [p, ec] = std::from_chars(first, last, out);
    if (!t.empty() && ec == std::errc() && p == last) return out;
  }
  throw std::runtime_error(std::string("Could not convert ") + v.dump() + " to int for " + name);
}

float ToFloat(const json& v, const char* name) {
  if (v.is_number()) return v.get<float>();
  if (v.is_string()) {
    std::string t = Trim(v.get<std::string>());
    float out = 0;
    auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (!t.empty() && ec == std::errc() && p == t.data() + t.size()) return out;
  }
  throw std::runtime_error(std::string("Could not convert ") + v.dump() + " to float for " + name);
}

std::optional<std::string> ToText(const json& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

std::optional<std::vector<float>> ToFloatList(const json& v, const char* name) {
  if (v.is_null()) return std::nullopt;
  if (!v.is_array()) throw std::runtime_error(std::string("Expected an array for ") + name);
  std::vector<float> out;
  for (const auto& item : v) out.push_back(ToFloat(item, name));
  return out;
}

AdsConfig ReadAdsConfig(const json& j) {
  if (!j.is_object()) throw std::runtime_error("adsConfigStr is not a JSON object");
  AdsConfig c;
  auto num = [&](const char* key, float& field) {
    if (auto it = j.find(key); it != j.end()) field = ToFloat(*it, key);
  };
  num("timeStartToShowBanner", c.timeStartToShowBanner);
  num("timeStartToShowMREC", c.timeStartToShowMREC);
  num("timeStartToShowAppOpen", c.timeStartToShowAppOpen);
  if (auto it = j.find("showAppOpenFirst"); it != j.end()) c.showAppOpenFirst = ToBool(*it, "showAppOpenFirst");
  num("timeBetweenShowBannerCollapsible", c.timeBetweenShowBannerCollapsible);
  if (auto it = j.find("listTimeBetweenShowInterstitial"); it != j.end())
    c.listTimeBetweenShowInterstitial = ToFloatList(*it, "listTimeBetweenShowInterstitial");
  if (auto it = j.find("listTimeStartToShowInterstitial"); it != j.end())
    c.listTimeStartToShowInterstitial = ToFloatList(*it, "listTimeStartToShowInterstitial");
  return c;
}

float SinceFirstOpen() { return static_cast<float>(AppUtils::TimeSinceFirstOpen()); }

}  // namespace

void RemoteConfig::Init() {}

void RemoteConfig::SetTestMode() { isTestMode = true; }

void RemoteConfig::DecodeData() {
  if (adsConfigStr && !adsConfigStr->empty()) {
    try {
      json j = json::parse(*adsConfigStr);
      if (j.is_null())
        adsConfig.reset();
      else
        adsConfig = ReadAdsConfig(j);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("adsConfigStr: ") + e.what());
      adsConfig = AdsConfig{};
    }
  }
  if (blockAdsStr && !blockAdsStr->empty()) {
    try {
      std::set<std::string, std::less<>> set;
      std::string_view s = *blockAdsStr;
      for (;;) {
        size_t comma = s.find(',');
        set.insert(Trim(s.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
      }
      setBlockAds = std::move(set);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("blockAdsStr: ") + e.what());
      setBlockAds.clear();
    }
  }
}

bool RemoteConfig::IsBlockAds(std::optional<std::string_view> placment) const {
  if (!placment) return false;
  return setBlockAds.find(*placment) != setBlockAds.end();
}

bool RemoteConfig::IsUpAppVersion() const {
  if (upAppVersion <= 0) return false;
  return AppUtils::GetAppVersion() >= upAppVersion;
}

bool RemoteConfig::IsShowAppOpenFirst() const {
  if (isTestMode) return false;
  if (!adsConfig) return false;
  if (IsUpAppVersion()) return false;
  return adsConfig->showAppOpenFirst;
}

float RemoteConfig::GetTimeStartToShowBanner() const {
  if (isTestMode) return 0;
  return adsConfig ? adsConfig->timeStartToShowBanner : 0;
}

float RemoteConfig::GetTimeStartToShowMREC() const {
  if (isTestMode) return 0;
  return adsConfig ? adsConfig->timeStartToShowMREC : 0;
}

float RemoteConfig::GetTimeStartToShowAppOpen() const {
  if (isTestMode) return 0;
  return adsConfig ? adsConfig->timeStartToShowAppOpen : 0;
}

float RemoteConfig::GetTimeBetweenShowBannerCollapsible() const {
  if (isTestMode) return 0;
  return adsConfig ? adsConfig->timeBetweenShowBannerCollapsible : 30;
}

float RemoteConfig::GetTimeStartToShowInterstitial() const {
  if (isTestMode) return 0;
  if (!adsConfig || !adsConfig->listTimeStartToShowInterstitial || adsConfig->listTimeStartToShowInterstitial->empty())
    return 60;
  return adsConfig->listTimeStartToShowInterstitial->front();
}

float RemoteConfig::GetTimeBetweenShowInterstitial() const {
  if (isTestMode) return 0;
  if (!adsConfig) return 60;
  const auto& starts = adsConfig->listTimeStartToShowInterstitial;
  const auto& spacings = adsConfig->listTimeBetweenShowInterstitial;
  if (!starts || starts->empty() || !spacings || spacings->empty()) return 60;
  float t = SinceFirstOpen();
  for (size_t i = starts->size(); i-- > 0;) {
    if ((*starts)[i] < t) return (*spacings)[std::min(i, spacings->size() - 1)];
  }
  return 60;
}

std::shared_ptr<RemoteConfig> RemoteConfig::FromRemoteValues(const std::string& jsonText) {
  json j = json::parse(jsonText);
  if (!j.is_object()) throw std::runtime_error("Remote values are not a JSON object");
  auto rc = std::make_shared<RemoteConfig>();
  if (auto it = j.find("upAppVersion"); it != j.end()) rc->upAppVersion = ToInt32(*it, "upAppVersion");
  if (auto it = j.find("adsConfigStr"); it != j.end()) rc->adsConfigStr = ToText(*it);
  if (auto it = j.find("logEnable"); it != j.end()) rc->logEnable = ToBool(*it, "logEnable");
  if (auto it = j.find("blockAdsStr"); it != j.end()) rc->blockAdsStr = ToText(*it);
  if (auto it = j.find("stealByRewarded"); it != j.end()) rc->stealByRewarded = ToBool(*it, "stealByRewarded");
  if (auto it = j.find("enableRating"); it != j.end()) rc->enableRating = ToBool(*it, "enableRating");
  if (auto it = j.find("enableFullSlot"); it != j.end()) rc->enableFullSlot = ToBool(*it, "enableFullSlot");
  return rc;
}

std::string RemoteConfig::ToJson() const {
  nlohmann::ordered_json j;
  j["upAppVersion"] = upAppVersion;
  j["adsConfigStr"] = adsConfigStr ? nlohmann::ordered_json(*adsConfigStr) : nlohmann::ordered_json(nullptr);
  j["logEnable"] = logEnable;
  j["blockAdsStr"] = blockAdsStr ? nlohmann::ordered_json(*blockAdsStr) : nlohmann::ordered_json(nullptr);
  j["stealByRewarded"] = stealByRewarded;
  j["enableRating"] = enableRating;
  j["enableFullSlot"] = enableFullSlot;
  return j.dump();
}

}  // namespace Orvane
