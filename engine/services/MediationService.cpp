#include "engine/services/MediationService.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <map>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/text/NumberText.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

enum class UnitState { Idle, Loading, Ready, Showing };

struct Unit {
  MediationFormat format = MediationFormat::Interstitial;
  std::string id;
  UnitState state = UnitState::Idle;
  MediationAdInfo ad;
  uint64_t loadToken = 0;  // a load answer counts only for the load that asked for it
  // Banners and medium rectangles.
  bool created = false;
  bool visible = false;
  bool loaded = false;
  bool impressionPaid = false;  // one paid impression per loaded creative
  bool autoRefresh = false;
  MediationPosition position = MediationPosition::BottomCenter;
  Color backgroundColor{0, 0, 0, 1};
  Tween refresh;
};

struct Shown {
  MediationFormat format;
  std::string unitId;
  MediationAdInfo ad;
  double shownAt = 0;
  float duration = 0;
  bool countdownDone = false;
};

struct State {
  uint64_t generation = 1;
  bool settingsLoaded = false;
  MediationSettings settings;
  std::mt19937_64 rng{1};
  bool initializing = false;
  bool initialized = false;
  std::vector<std::function<void()>> initListeners;
  std::array<MediationEvents, 5> events;
  std::array<MediationScript, 5> scripts;
  std::map<std::pair<int, std::string>, Unit> units;
  std::vector<MediationCall> calls;
  std::vector<MediationAdInfo> impressions;
  std::optional<Shown> shown;
  Tween countdown;
  Tween initCall;
};

State& S() {
  static State s;
  return s;
}

size_t Index(MediationFormat f) { return static_cast<size_t>(f); }

double Now() { return Time::unscaledTimeAsDouble(); }

void Record(std::string text) { S().calls.push_back({Now(), std::move(text)}); }

// Runs `fn` on the main thread at the next drain, unless the service was reset in between.
void Post(std::function<void()> fn) {
  uint64_t gen = S().generation;
  MainThread::Post([gen, fn = std::move(fn)] {
    if (S().generation == gen) fn();
  });
}

// Runs `fn` after `seconds` of unscaled time, for the whole run (no owner).
Tween Later(float seconds, std::function<void()> fn) {
  uint64_t gen = S().generation;
  return DelayedCall(nullptr, seconds, [gen, fn = std::move(fn)] {
    if (S().generation == gen) fn();
  });
}

// Posts one notification to every handler registered for it at the time it is delivered.
template <class H, class... A>
void Raise(MediationFormat f, std::vector<H> MediationEvents::*list, A... args) {
  Post([f, list, args...] {
    auto handlers = S().events[Index(f)].*list;  // a handler may register more
    for (auto& h : handlers) {
      if (h) h(args...);
    }
  });
}

void RaiseRevenue(MediationFormat f, MediationAdInfo ad) {
  Post([f, ad] {
    S().impressions.push_back(ad);
    auto handlers = S().events[Index(f)].onAdRevenuePaid;
    for (auto& h : handlers) {
      if (h) h(ad.adUnitIdentifier, ad);
    }
  });
}

Unit* Find(MediationFormat f, const std::string& id) {
  auto it = S().units.find({static_cast<int>(f), id});
  return it == S().units.end() ? nullptr : &it->second;
}

Unit& UnitOf(MediationFormat f, const std::string& id) {
  Unit& u = S().units[{static_cast<int>(f), id}];
  u.format = f;
  u.id = id;
  return u;
}

double Draw01() { return std::uniform_real_distribution<double>(0.0, 1.0)(S().rng); }

const std::array<double, 2>& RevenueRange(MediationFormat f) {
  const auto& s = MediationService::Settings();
  switch (f) {
    case MediationFormat::Banner: return s.bannerRevenue;
    case MediationFormat::MRec: return s.mrecRevenue;
    case MediationFormat::Interstitial: return s.interstitialRevenue;
    case MediationFormat::Rewarded: return s.rewardedRevenue;
    case MediationFormat::AppOpen: return s.appOpenRevenue;
  }
  return s.interstitialRevenue;
}

MediationAdInfo MakeAd(MediationFormat f, const std::string& id) {
  const auto& s = MediationService::Settings();
  MediationAdInfo ad;
  ad.adUnitIdentifier = id;
  ad.adFormat = ToString(f);
  if (s.networks.empty()) {
    ad.networkName = "AppLovin";
  } else {
    ad.networkName = s.networks[std::uniform_int_distribution<size_t>(0, s.networks.size() - 1)(S().rng)];
  }
  auto [lo, hi] = RevenueRange(f);
  if (hi < lo) std::swap(lo, hi);
  ad.revenue = lo + (hi - lo) * Draw01();
  return ad;
}

bool Fills(MediationFormat f) {
  const auto& script = S().scripts[Index(f)];
  if (script.fill) return *script.fill;
  return Draw01() < MediationService::Settings().fillRate;
}

const MediationErrorInfo kNoFill{204, "No Fill"};

void PayImpression(Unit& u) {
  if (u.impressionPaid) return;
  u.impressionPaid = true;
  RaiseRevenue(u.format, u.ad);
}

void LoadStrip(MediationFormat f, const std::string& id);

void ScheduleRefresh(Unit& u) {
  u.refresh.Kill();
  if (u.format == MediationFormat::MRec && !u.autoRefresh) return;
  MediationFormat f = u.format;
  std::string id = u.id;
  u.refresh = Later(MediationService::Settings().bannerRefreshSeconds, [f, id] { LoadStrip(f, id); });
}

void LoadStrip(MediationFormat f, const std::string& id) {
  Unit& u = UnitOf(f, id);
  u.state = UnitState::Loading;
  uint64_t token = ++u.loadToken;
  auto answer = [f, id, token] {
    Unit* v = Find(f, id);
    if (!v || v->loadToken != token) return;
    v->state = UnitState::Idle;
    if (Fills(f)) {
      v->loaded = true;
      v->impressionPaid = false;
      v->ad = MakeAd(f, id);
      Raise(f, &MediationEvents::onAdLoaded, id, v->ad);
      if (v->visible) PayImpression(*v);
    } else {
      Raise(f, &MediationEvents::onAdLoadFailed, id, kNoFill);
    }
    ScheduleRefresh(*v);
  };
  if (S().scripts[Index(f)].answerAtOnce) {
    Post(answer);
  } else {
    Later(MediationService::Settings().loadDelay, answer);
  }
}

float DurationOf(MediationFormat f) {
  const auto& s = MediationService::Settings();
  switch (f) {
    case MediationFormat::Rewarded: return s.rewardedSeconds;
    case MediationFormat::AppOpen: return s.appOpenSeconds;
    default: return s.interstitialSeconds;
  }
}

void RaiseReward(const Shown& shown) {
  Raise(shown.format, &MediationEvents::onAdReceivedReward, shown.unitId, MediationReward{}, shown.ad);
}

void CountdownEnded() {
  auto& shown = S().shown;
  if (!shown) return;
  shown->countdownDone = true;
  Record("countdown ended " + ToString(shown->format) + " " + shown->unitId);
  const auto& script = S().scripts[Index(shown->format)];
  if (shown->format == MediationFormat::Rewarded && !script.rewardAfterHidden) RaiseReward(*shown);
  // Nobody presses the close button of a headless run.
  if (Application::isHeadless()) MediationService::CloseShownAd();
}

// Reads the members present in `j` over `s`; members of the wrong type are skipped.
void Apply(const nlohmann::json& j, MediationSettings& s, const std::string& path) {
  if (!j.is_object()) {
    Debug::LogWarning("Mediation: " + path + " is not a JSON object");
    return;
  }
  auto number = [&](const char* key, auto& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
      out = it->template get<std::decay_t<decltype(out)>>();
    } else {
      Debug::LogWarning(std::string("Mediation: ") + path + ": " + key + " is not a number");
    }
  };
  auto range = [&](const char* key, std::array<double, 2>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
      out = {(*it)[0].get<double>(), (*it)[1].get<double>()};
    } else {
      Debug::LogWarning(std::string("Mediation: ") + path + ": " + key + " is not [min, max]");
    }
  };
  number("initializeDelay", s.initializeDelay);
  number("loadDelay", s.loadDelay);
  number("fillRate", s.fillRate);
  number("interstitialSeconds", s.interstitialSeconds);
  number("rewardedSeconds", s.rewardedSeconds);
  number("appOpenSeconds", s.appOpenSeconds);
  number("bannerRefreshSeconds", s.bannerRefreshSeconds);
  if (auto it = j.find("seed"); it != j.end() && it->is_number_integer()) s.seed = it->get<uint64_t>();
  if (auto it = j.find("networks"); it != j.end() && it->is_array()) {
    std::vector<std::string> names;
    for (const auto& n : *it) {
      if (n.is_string()) names.push_back(n.get<std::string>());
    }
    s.networks = std::move(names);
  }
  range("bannerRevenue", s.bannerRevenue);
  range("mrecRevenue", s.mrecRevenue);
  range("interstitialRevenue", s.interstitialRevenue);
  range("rewardedRevenue", s.rewardedRevenue);
  range("appOpenRevenue", s.appOpenRevenue);
  s.fillRate = std::clamp(s.fillRate, 0.f, 1.f);
  // A refresh at zero or below would reload banners every frame.
  if (!(s.bannerRefreshSeconds > 0) || !std::isfinite(s.bannerRefreshSeconds)) {
    Debug::LogError("Mediation: " + path + ": bannerRefreshSeconds " +
                    text::ToText(static_cast<double>(s.bannerRefreshSeconds), NumberFormat::Invariant()) +
                    " is not above zero; 30 is used");
    s.bannerRefreshSeconds = MediationSettings{}.bannerRefreshSeconds;
  }
}

void ReadInto(const std::string& path, MediationSettings& s) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded()) {
    Debug::LogWarning("Mediation: " + path + " is not valid JSON; its settings are ignored");
    return;
  }
  Apply(j, s, path);
}

}  // namespace

std::string ToString(MediationFormat format) {
  switch (format) {
    case MediationFormat::Banner: return "BANNER";
    case MediationFormat::MRec: return "MREC";
    case MediationFormat::Interstitial: return "INTER";
    case MediationFormat::Rewarded: return "REWARDED";
    case MediationFormat::AppOpen: return "APPOPEN";
  }
  return "INTER";
}

std::string ToString(MediationPosition position) {
  static const char* names[] = {"TopLeft",    "TopCenter",   "TopRight",   "Centered",   "CenterLeft",
                                "CenterRight", "BottomLeft", "BottomCenter", "BottomRight"};
  auto i = static_cast<size_t>(position);
  return i < std::size(names) ? names[i] : "BottomCenter";
}

void MediationService::AddInitializedListener(std::function<void()> fn) { S().initListeners.push_back(std::move(fn)); }

void MediationService::InitializeSdk() {
  Record("initialize");
  if (S().initializing || S().initialized) return;
  S().initializing = true;
  S().initCall = Later(Settings().initializeDelay, [] {
    S().initialized = true;
    Post([] {
      auto listeners = S().initListeners;
      for (auto& l : listeners) {
        if (l) l();
      }
    });
  });
}

bool MediationService::IsInitialized() { return S().initialized; }

MediationEvents& MediationService::Events(MediationFormat format) { return S().events[Index(format)]; }

void MediationService::Load(MediationFormat f, const std::string& id) {
  Record("load " + ToString(f) + " " + id);
  Unit& u = UnitOf(f, id);
  // One ad per unit: a load while one is loading, loaded or on screen is ignored.
  if (u.state != UnitState::Idle) return;
  u.state = UnitState::Loading;
  uint64_t token = ++u.loadToken;
  auto answer = [f, id, token] {
    Unit* v = Find(f, id);
    if (!v || v->loadToken != token || v->state != UnitState::Loading) return;
    if (Fills(f)) {
      v->state = UnitState::Ready;
      v->ad = MakeAd(f, id);
      Raise(f, &MediationEvents::onAdLoaded, id, v->ad);
    } else {
      v->state = UnitState::Idle;
      Raise(f, &MediationEvents::onAdLoadFailed, id, kNoFill);
    }
  };
  if (S().scripts[Index(f)].answerAtOnce) {
    Post(answer);
  } else {
    Later(Settings().loadDelay, answer);
  }
}

bool MediationService::IsReady(MediationFormat f, const std::string& id) {
  const Unit* u = Find(f, id);
  return u && u->state == UnitState::Ready;
}

void MediationService::Show(MediationFormat f, const std::string& id, const std::string& placement,
                            const std::string& customData) {
  Record("show " + ToString(f) + " " + id + (placement.empty() ? "" : " " + placement) +
         (customData.empty() ? "" : " " + customData));
  Unit* u = Find(f, id);
  if (!u || u->state != UnitState::Ready) {
    MediationAdInfo ad;
    ad.adUnitIdentifier = id;
    ad.adFormat = ToString(f);
    ad.placement = placement;
    Raise(f, &MediationEvents::onAdDisplayFailed, id, MediationErrorInfo{-24, "Ad not ready"}, ad);
    return;
  }
  MediationAdInfo ad = u->ad;
  ad.placement = placement;
  if (S().shown) {
    Raise(f, &MediationEvents::onAdDisplayFailed, id, MediationErrorInfo{-23, "Another ad is showing"}, ad);
    return;
  }
  const auto& script = S().scripts[Index(f)];
  if (script.failDisplay) {
    u->state = UnitState::Idle;  // the loaded ad is used up
    Raise(f, &MediationEvents::onAdDisplayFailed, id, MediationErrorInfo{-5001, "Ad failed to display"}, ad);
    return;
  }
  u->state = UnitState::Showing;
  S().shown = Shown{f, id, ad, Now(), DurationOf(f), false};
  Raise(f, &MediationEvents::onAdDisplayed, id, ad);
  RaiseRevenue(f, ad);
  if (script.closeEarly) {
    Post([] { CloseShownAd(); });
  } else {
    S().countdown = Later(S().shown->duration, [] { CountdownEnded(); });
  }
}

void MediationService::CreateBanner(const std::string& id, MediationPosition position) {
  Record("create BANNER " + id + " " + ToString(position));
  Unit& u = UnitOf(MediationFormat::Banner, id);
  if (u.created) return;
  u.created = true;
  u.position = position;
  LoadStrip(MediationFormat::Banner, id);
}

void MediationService::SetBannerBackgroundColor(const std::string& id, const Color& c) {
  Record("background BANNER " + id);
  if (Unit* u = Find(MediationFormat::Banner, id)) u->backgroundColor = c;
}

void MediationService::ShowBanner(const std::string& id) {
  Record("show BANNER " + id);
  Unit* u = Find(MediationFormat::Banner, id);
  if (!u || !u->created) return;
  u->visible = true;
  if (u->loaded) PayImpression(*u);
}

void MediationService::HideBanner(const std::string& id) {
  Record("hide BANNER " + id);
  if (Unit* u = Find(MediationFormat::Banner, id)) u->visible = false;
}

void MediationService::CreateMRec(const std::string& id, MediationPosition position) {
  Record("create MREC " + id + " " + ToString(position));
  Unit& u = UnitOf(MediationFormat::MRec, id);
  if (u.created) return;
  u.created = true;
  u.position = position;
  LoadStrip(MediationFormat::MRec, id);
}

void MediationService::UpdateMRecPosition(const std::string& id, MediationPosition position) {
  Record("move MREC " + id + " " + ToString(position));
  if (Unit* u = Find(MediationFormat::MRec, id)) u->position = position;
}

void MediationService::ShowMRec(const std::string& id) {
  Record("show MREC " + id);
  Unit* u = Find(MediationFormat::MRec, id);
  if (!u || !u->created) return;
  u->visible = true;
  if (u->loaded) PayImpression(*u);
}

void MediationService::HideMRec(const std::string& id) {
  Record("hide MREC " + id);
  if (Unit* u = Find(MediationFormat::MRec, id)) u->visible = false;
}

void MediationService::StartMRecAutoRefresh(const std::string& id) {
  Record("start refresh MREC " + id);
  Unit* u = Find(MediationFormat::MRec, id);
  if (!u || !u->created || u->autoRefresh) return;
  u->autoRefresh = true;
  if (u->state != UnitState::Loading) ScheduleRefresh(*u);
}

void MediationService::StopMRecAutoRefresh(const std::string& id) {
  Record("stop refresh MREC " + id);
  Unit* u = Find(MediationFormat::MRec, id);
  if (!u) return;
  u->autoRefresh = false;
  u->refresh.Kill();
}

std::optional<MediationShownAd> MediationService::ShownAd() {
  const auto& s = S().shown;
  if (!s) return std::nullopt;
  MediationShownAd out;
  out.format = s->format;
  out.adInfo = s->ad;
  out.duration = s->duration;
  out.secondsLeft = std::max(0.f, s->duration - static_cast<float>(Now() - s->shownAt));
  out.canClose = s->countdownDone;
  return out;
}

void MediationService::CloseShownAd() {
  if (!S().shown) return;
  Shown s = std::move(*S().shown);
  S().shown.reset();
  S().countdown.Kill();
  Record("close " + ToString(s.format) + " " + s.unitId);
  if (Unit* u = Find(s.format, s.unitId); u && u->state == UnitState::Showing) u->state = UnitState::Idle;
  Raise(s.format, &MediationEvents::onAdHidden, s.unitId, s.ad);
  if (s.format == MediationFormat::Rewarded && s.countdownDone && S().scripts[Index(s.format)].rewardAfterHidden)
    RaiseReward(s);
}

void MediationService::ClickShownAd() {
  if (!S().shown) return;
  Record("click " + ToString(S().shown->format) + " " + S().shown->unitId);
  Raise(S().shown->format, &MediationEvents::onAdClicked, S().shown->unitId, S().shown->ad);
}

std::vector<MediationStrip> MediationService::VisibleStrips() {
  std::vector<MediationStrip> out;
  for (const auto& [key, u] : S().units) {
    if (!u.created || !u.visible || !u.loaded) continue;
    out.push_back({u.format, u.id, u.position, u.backgroundColor, u.ad.networkName});
  }
  return out;
}

const MediationSettings& MediationService::Settings() {
  if (!S().settingsLoaded) ReloadSettings();
  return S().settings;
}

void MediationService::SetSettings(const MediationSettings& settings) {
  S().settings = settings;
  S().settingsLoaded = true;
  S().rng.seed(settings.seed);
}

void MediationService::ReloadSettings() {
  MediationSettings s;
  ReadInto(Application::assetsPath() + "/mediation.json", s);
  ReadInto(OverridePath(), s);
  SetSettings(s);
}

std::string MediationService::OverridePath() { return Application::persistentDataPath() + "/mediation.json"; }

MediationScript& MediationService::Script(MediationFormat format) { return S().scripts[Index(format)]; }

const std::vector<MediationCall>& MediationService::Calls() { return S().calls; }

std::vector<MediationCall> MediationService::CallsStartingWith(const std::string& prefix) {
  std::vector<MediationCall> out;
  for (const auto& c : S().calls) {
    if (c.text.rfind(prefix, 0) == 0) out.push_back(c);
  }
  return out;
}

const std::vector<MediationAdInfo>& MediationService::Impressions() { return S().impressions; }

void MediationService::Reset() {
  State& s = S();
  s.countdown.Kill();
  s.initCall.Kill();
  for (auto& [key, u] : s.units) u.refresh.Kill();
  uint64_t gen = s.generation + 1;
  s = State{};
  s.generation = gen;
}

}  // namespace engine
