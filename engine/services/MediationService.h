#pragma once
// Stand-in for the advertisement mediation SDK of the phones.
//
// Loads each ad unit after a short delay with a configurable fill rate, shows full-screen ads
// for a countdown (drawn by MediationOverlay when one is installed), reports rewards and paid
// impressions. Every notification is posted to the main thread, never raised inside the call
// that caused it. Headless runs close a full-screen ad by themselves when its countdown ends;
// in the window the player presses its close button.
//
// Settings come from assets/mediation.json, member by member overridden by mediation.json in
// the data folder. Tests script each format (fill or not, answer at once, fail to display,
// close early, a reward that comes after the close) and read the call log.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class MediationFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
inline constexpr std::array<MediationFormat, 5> kMediationFormats = {
    MediationFormat::Banner, MediationFormat::MRec, MediationFormat::Interstitial, MediationFormat::Rewarded,
    MediationFormat::AppOpen};
// The ad format label of an ad record: "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN".
std::string ToString(MediationFormat format);

// Screen positions; the numbers are the SDK's.
enum class MediationPosition {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
std::string ToString(MediationPosition position);

struct MediationAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string networkName;
  std::string placement;
  double revenue = 0;  // US dollars for this impression
};

struct MediationErrorInfo {
  int code = 0;
  std::string message;
};

struct MediationReward {
  std::string label = "reward";
  int amount = 1;
};

using MediationAdHandler = std::function<void(const std::string& adUnitId, const MediationAdInfo& adInfo)>;
using MediationErrorHandler = std::function<void(const std::string& adUnitId, const MediationErrorInfo& error)>;
using MediationDisplayFailedHandler =
    std::function<void(const std::string& adUnitId, const MediationErrorInfo& error, const MediationAdInfo& adInfo)>;
using MediationRewardHandler =
    std::function<void(const std::string& adUnitId, const MediationReward& reward, const MediationAdInfo& adInfo)>;

// The notifications of one format; handlers are added and stay for the run.
struct MediationEvents {
  std::vector<MediationAdHandler> onAdLoaded;
  std::vector<MediationErrorHandler> onAdLoadFailed;
  std::vector<MediationDisplayFailedHandler> onAdDisplayFailed;
  std::vector<MediationAdHandler> onAdDisplayed;
  std::vector<MediationAdHandler> onAdClicked;
  std::vector<MediationAdHandler> onAdHidden;
  std::vector<MediationRewardHandler> onAdReceivedReward;
  std::vector<MediationAdHandler> onAdRevenuePaid;
};

struct MediationSettings {
  float initializeDelay = 0.5f;  // seconds from InitializeSdk to the initialised notification
  float loadDelay = 2.f;         // seconds from a load request to its answer
  float fillRate = 0.9f;         // chance that a load fills, 0 to 1
  float interstitialSeconds = 5.f;  // countdown before the close button shows
  float rewardedSeconds = 15.f;
  float appOpenSeconds = 3.f;
  float bannerRefreshSeconds = 30.f;  // banners and auto-refreshing medium rectangles
  uint64_t seed = 1;                  // the stand-in's own generator (fill and revenue draws)
  std::vector<std::string> networks = {"AppLovin", "Google AdMob", "Unity Ads", "Mintegral", "Pangle"};
  // Revenue of one impression in US dollars, [min, max], per format.
  std::array<double, 2> bannerRevenue = {0.00002, 0.0002};
  std::array<double, 2> mrecRevenue = {0.00005, 0.0005};
  std::array<double, 2> interstitialRevenue = {0.002, 0.02};
  std::array<double, 2> rewardedRevenue = {0.005, 0.04};
  std::array<double, 2> appOpenRevenue = {0.001, 0.01};
};

// What a test makes one format do.
struct MediationScript {
  std::optional<bool> fill;  // absent: drawn with the fill rate
  bool answerAtOnce = false;  // loads answer at the next main-thread drain instead of after the delay
  bool failDisplay = false;   // a show fails to display (the loaded ad is used up)
  bool closeEarly = false;    // a shown ad is closed right after it is displayed
  bool rewardAfterHidden = false;  // a watched rewarded ad reports its reward after "hidden"
};

// The full-screen ad on screen, as the overlay draws it.
struct MediationShownAd {
  MediationFormat format = MediationFormat::Interstitial;
  MediationAdInfo adInfo;
  float duration = 0;
  float secondsLeft = 0;
  bool canClose = false;  // the countdown has ended
};

// A banner or medium rectangle that is shown and has loaded: a strip the overlay reserves.
struct MediationStrip {
  MediationFormat format = MediationFormat::Banner;
  std::string adUnitId;
  MediationPosition position = MediationPosition::BottomCenter;
  Color backgroundColor{0, 0, 0, 1};
  std::string networkName;
};

// One call made to the stand-in, with the unscaled time it came at.
struct MediationCall {
  double time = 0;
  std::string text;  // "load INTER i", "show REWARDED r", "create BANNER b BottomCenter", ...
};

class MediationService {
 public:
  // Initialisation.
  static void AddInitializedListener(std::function<void()> fn);
  static void InitializeSdk();
  static bool IsInitialized();

  static MediationEvents& Events(MediationFormat format);

  // Interstitial, rewarded and app-open ads.
  static void Load(MediationFormat format, const std::string& adUnitId);
  static bool IsReady(MediationFormat format, const std::string& adUnitId);
  static void Show(MediationFormat format, const std::string& adUnitId, const std::string& placement = {},
                   const std::string& customData = {});

  // Banners and medium rectangles; a created one loads and refreshes by itself.
  static void CreateBanner(const std::string& adUnitId, MediationPosition position);
  static void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color);
  static void ShowBanner(const std::string& adUnitId);
  static void HideBanner(const std::string& adUnitId);
  static void CreateMRec(const std::string& adUnitId, MediationPosition position);
  static void UpdateMRecPosition(const std::string& adUnitId, MediationPosition position);
  static void ShowMRec(const std::string& adUnitId);
  static void HideMRec(const std::string& adUnitId);
  static void StartMRecAutoRefresh(const std::string& adUnitId);
  static void StopMRecAutoRefresh(const std::string& adUnitId);

  // The player's side of a shown full-screen ad (the overlay's buttons, or tests).
  static std::optional<MediationShownAd> ShownAd();
  // Closes the shown ad; a rewarded ad closed before its countdown ends gives no reward.
  static void CloseShownAd();
  static void ClickShownAd();
  static std::vector<MediationStrip> VisibleStrips();

  // Settings: loaded at first use; Reload reads the files again.
  static const MediationSettings& Settings();
  static void SetSettings(const MediationSettings& settings);
  static void ReloadSettings();
  static std::string OverridePath();  // <data folder>/mediation.json

  // Tests.
  static MediationScript& Script(MediationFormat format);
  static const std::vector<MediationCall>& Calls();
  // The calls whose text starts with `prefix`.
  static std::vector<MediationCall> CallsStartingWith(const std::string& prefix);
  // Every impression paid so far, in order.
  static const std::vector<MediationAdInfo>& Impressions();
  // Forgets every unit, handler, script and record, and cancels what is pending.
  static void Reset();
};

}  // namespace engine
