#pragma once
// A run with the mediation stand-in and the ad manager made as the SDK start-up makes them.
#include <memory>
#include <string>
#include <vector>

#include "../SdkTestSupport.h"
#include "engine/core/Application.h"
#include "engine/services/AttributionService.h"
#include "engine/services/MediationOverlay.h"
#include "engine/services/MediationService.h"
#include "sdk/ads/AdsMax.h"
#include "sdk/ads/OrvaneAppOpenManager.h"

namespace adstest {

using engine::MediationFormat;
using engine::MediationService;

class AdsMaxTest : public sdktest::SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    MediationService::Reset();
    engine::MediationSettings s;
    s.initializeDelay = 0.5f;
    s.loadDelay = 1.f;
    s.fillRate = 1.f;
    s.interstitialSeconds = 5.f;
    s.rewardedSeconds = 15.f;
    s.appOpenSeconds = 3.f;
    MediationService::SetSettings(s);
    Orvane::OrvaneAppOpenManager::needShowAppOpenFirst = true;
    Orvane::OrvaneAppOpenManager::INSTANCE.reset();
    SetSinceFirstOpen(1000);  // past every start delay
  }
  void TearDown() override {
    Orvane::OrvaneAdsSdk::s_adsManager.reset();
    MediationService::Reset();
    engine::AttributionService::Reset();
    engine::Application::SetHeadless(true);
    engine::Application::SetDevelopmentBuild(false);
    engine::Time::SetTimeScale(1);
    SdkTest::TearDown();
  }
  // What InitAds does once the ad manager exists.
  void InitAds() {
    Orvane::OrvaneAdsSdk::s_adsManager = std::make_shared<Orvane::AdsMax>();
    engine::GameObject::Create("OrvaneAppOpen")->AddComponent<Orvane::OrvaneAppOpenManager>();
  }
  Orvane::IAdsManager& manager() { return *Orvane::OrvaneAdsSdk::s_adsManager; }
  double Now() const { return engine::Time::unscaledTimeAsDouble(); }
  void StepUntil(double unscaled) {
    while (Now() < unscaled - 1e-9) world.Step();
  }
  // Runs until `done` holds, for at most `seconds`.
  template <class F>
  bool StepUntilTrue(F done, double seconds = 300) {
    double end = Now() + seconds;
    while (!done() && Now() < end) world.Step();
    return done();
  }
  // Calls whose text starts with the prefix, after the given call-log index.
  static std::vector<std::string> CallTexts(size_t from = 0) {
    std::vector<std::string> out;
    const auto& calls = MediationService::Calls();
    for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].text);
    return out;
  }
  static std::vector<double> LoadTimes(const std::string& text) {
    std::vector<double> out;
    for (const auto& c : MediationService::Calls()) {
      if (c.text == text) out.push_back(c.time);
    }
    return out;
  }
};

}  // namespace adstest
