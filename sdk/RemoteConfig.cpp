/*
 * Answers advertisement questions from a record of remote values, with fallbacks where a setting
 * is absent. FromRemoteValues only reads the raw texts; DecodeData must then run on the record to
 * fill adsConfig and setBlockAds, which the getters use. Test mode is shared by all records and
 * turns the timing getters to 0.
 */
#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "sdk/AppUtils.h"

namespace Orvane {

std::shared_ptr<RemoteConfig> RemoteConfig::CONFIG = std::make_shared<RemoteConfig>();
bool RemoteConfig::isTestMode = false;

namespace {

std::string Trim(std::string_view s) {
  const char* ws = " \t\r\n\v\f";
  size_t b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return "";
  size_t e = s.find_last_not_of(ws);
  return std::string(s.substr(b, e - b + 1));
}

float SinceFirstOpen() { return static_cast<float>(AppUtils::TimeSinceFirstOpen()); }

}  // namespace

void RemoteConfig::Init() {}

// Called on one record, but the flag is static and so changes the answers of every record.
void RemoteConfig::SetTestMode() { isTestMode = true; }

// An absent or empty text leaves the earlier decoded value in place. The default blockAdsStr, too,
// blocks nothing until this has run.
void RemoteConfig::DecodeData() {
  if (adsConfigStr && !adsConfigStr->empty()) {
    auto read = engine::JsonConvert::DeserializeObject<AdsConfig>(*adsConfigStr);
    if (!read.ok()) {
      engine::Debug::LogError("adsConfigStr: " + read.error);
      adsConfig = AdsConfig{};
    } else {
      adsConfig = read.value;  // absent for the JSON literal null
    }
  }
  if (blockAdsStr && !blockAdsStr->empty()) {
    try {
      // Filled apart and moved in at the end, so setBlockAds never holds a half-read list.
      std::set<std::string, std::less<>> set;
      std::string_view s = *blockAdsStr;
      for (;;) {
        size_t comma = s.find(',');
        // Without a comma the count is npos and substr takes the whole rest: "a, b" gives a, then
        // b after trimming.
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
  // The set's transparent comparison finds a string_view without building a string; the match is
  // exact, case included.
  return setBlockAds.find(*placment) != setBlockAds.end();
}

bool RemoteConfig::IsUpAppVersion() const {
  // Zero or below, as in the default -1, switches the version check off.
  if (upAppVersion <= 0) return false;
  return AppUtils::GetAppVersion() >= upAppVersion;
}

bool RemoteConfig::IsShowAppOpenFirst() const {
  if (isTestMode) return false;
  if (!adsConfig) return false;
  // Once the app version reaches upAppVersion, the app-open ad is held back whatever adsConfig
  // says: with 120 set, version 120 is already affected.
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
  // Walks from the last start time down, so the latest one passed wins if the starts ascend. With
  // starts {60, 300} and spacings {45, 30}, 400 gives 30, 100 gives 45, and exactly 60 falls
  // through to the default. A shorter spacing list repeats its last entry.
  for (size_t i = starts->size(); i-- > 0;) {
    if ((*starts)[i] < t) return (*spacings)[std::min(i, spacings->size() - 1)];
  }
  return 60;
}

std::shared_ptr<RemoteConfig> RemoteConfig::FromRemoteValues(const std::string& jsonText) {
  auto read = engine::JsonConvert::DeserializeObject<RemoteConfig>(jsonText);
  if (!read.ok()) throw std::runtime_error(read.error);
  // The JSON literal null parses without error but holds no record, so it is refused before the
  // dereference below.
  if (!read.value) throw std::runtime_error("Remote values read as null");
  return std::make_shared<RemoteConfig>(std::move(*read.value));
}

std::string RemoteConfig::ToJson() const { return engine::JsonConvert::SerializeObject(*this); }

}  // namespace Orvane
