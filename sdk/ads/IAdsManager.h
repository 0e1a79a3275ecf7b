#pragma once
// The ad manager behind OrvaneAdsSdk: loads and shows the advertisements.
#include <functional>

namespace Orvane {

// Screen positions, numbered as the mediation SDK numbers them.
enum class AdsViewPosition {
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

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;
  // Called only after IsInterstitialReady said yes; onClosed once when it closes.
  virtual void ShowInterstitial(std::function<void()> onClosed) = 0;
  virtual bool IsInterstitialReady() = 0;
  // Called only after IsRewardedReady said yes; onRewarded(earned) once when it closes.
  virtual void ShowRewarded(std::function<void(bool)> onRewarded) = 0;
  virtual bool IsRewardedReady() = 0;
  // Calls onClosed when it closes, at once when app-open ads are not configured.
  virtual void ShowAppOpen(std::function<void()> onClosed) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void ReloadBanner() = 0;
  virtual void ShowMREC(AdsViewPosition position) = 0;
  virtual void HideMREC() = 0;
};

}  // namespace Orvane
