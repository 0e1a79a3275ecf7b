#pragma once
// The mediation stand-in's drawing: a screen canvas above everything else with the full-screen
// ad card (an "Advertisement" card, its countdown and the close button that appears when the
// countdown ends) over a backdrop that takes every press, and the strips of shown banners and
// medium rectangles. While a full-screen ad shows, keys are released so that gameplay input
// goes to the ad only; the game keeps running.
//
// Needs the UI engine; MediationService works without it (headless tests of the service).
#include <map>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace engine {

class GameObject;

class MediationOverlay : public Component {
 public:
  static constexpr int kSortingOrder = 30000;
  static inline Ref<MediationOverlay> INSTANCE;

  // Creates the persistent overlay object of this engine once; later calls return it.
  static MediationOverlay* Install();

  void Awake() override;
  void LateUpdate() override;

  // The widgets, for tests.
  GameObject* backdrop() const { return backdrop_.get(); }
  Button* closeButton() const { return close_.get(); }
  Text* titleText() const { return title_.get(); }
  Text* subtitleText() const { return subtitle_.get(); }
  Text* countdownText() const { return countdown_.get(); }
  GameObject* StripObject(const std::string& adUnitId) const;

  // Sets the widgets from the service now (also done every frame).
  void Sync();

 private:
  void Build();
  void SyncStrips();
  Ref<GameObject> stripsRoot_;
  Ref<GameObject> backdrop_;
  Ref<Text> title_;
  Ref<Text> subtitle_;
  Ref<Text> countdown_;
  Ref<Button> close_;
  std::map<std::pair<int, std::string>, Ref<GameObject>> strips_;
  int shownSecond_ = -2;  // the countdown second the text shows
};

}  // namespace engine
