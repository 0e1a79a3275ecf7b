#include "engine/services/MediationOverlay.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/services/MediationService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Releases the keys while a full-screen ad shows, before any gameplay reads them.
class MediationInputShield : public Module {
 public:
  void OnInput() override {
    if (MediationService::ShownAd()) Input::ReleaseAllKeys();
  }
};

RectTransform& RT(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

GameObject* Widget(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto& rt = RT(*go);
  rt.SetAnchors(anchor, anchor);
  rt.SetPivot(anchor);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return go;
}

GameObject* Stretch(const std::string& name, Transform* parent) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto& rt = RT(*go);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  rt.SetAnchoredPosition({0, 0});
  return go;
}

Text* Label(const std::string& name, Transform* parent, Vector2 position, Vector2 size, int fontSize, Color color) {
  auto* t = Widget(name, parent, {0.5f, 0.5f}, position, size)->AddComponent<Text>();
  t->fontSize = fontSize;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

Vector2 AnchorOf(MediationPosition p) {
  switch (p) {
    case MediationPosition::TopLeft: return {0, 1};
    case MediationPosition::TopCenter: return {0.5f, 1};
    case MediationPosition::TopRight: return {1, 1};
    case MediationPosition::Centered: return {0.5f, 0.5f};
    case MediationPosition::CenterLeft: return {0, 0.5f};
    case MediationPosition::CenterRight: return {1, 0.5f};
    case MediationPosition::BottomLeft: return {0, 0};
    case MediationPosition::BottomCenter: return {0.5f, 0};
    case MediationPosition::BottomRight: return {1, 0};
  }
  return {0.5f, 0};
}

std::string FormatTitle(MediationFormat f) {
  switch (f) {
    case MediationFormat::Rewarded: return "Rewarded video";
    case MediationFormat::AppOpen: return "App open";
    default: return "Interstitial";
  }
}

}  // namespace

MediationOverlay* MediationOverlay::Install() {
  if (INSTANCE) return INSTANCE.get();
  Engine::Get().GetModule<MediationInputShield>();
  auto* go = GameObject::CreateWith<RectTransform>("MediationOverlay");
  go->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
  auto* overlay = go->AddComponent<MediationOverlay>();
  DontDestroyOnLoad(*go);
  return overlay;
}

void MediationOverlay::Awake() {
  INSTANCE = this;
  Build();
  Sync();
}

void MediationOverlay::Build() {
  Transform* root = &transform();
  stripsRoot_ = Stretch("Strips", root);

  // The backdrop takes every press behind the card, so the game's widgets get none.
  auto* backdrop = Stretch("AdBackdrop", root);
  auto* shade = backdrop->AddComponent<Image>();
  shade->color = Color(0.04f, 0.04f, 0.06f, 0.92f);
  shade->raycastTarget = true;
  backdrop_ = backdrop;

  auto* card = Widget("AdCard", &backdrop->transform(), {0.5f, 0.5f}, {0, 0}, {560, 360});
  auto* cardImage = card->AddComponent<Image>();
  cardImage->color = Color(0.97f, 0.97f, 0.95f, 1);
  auto* cardButton = card->AddComponent<Button>();
  cardButton->onClick.AddListener([] { MediationService::ClickShownAd(); });

  title_ = Label("Title", &card->transform(), {0, 110}, {520, 60}, 44, Color(0.1f, 0.1f, 0.12f, 1));
  title_->text = "Advertisement";
  title_->fontStyle = FontStyle::Bold;
  subtitle_ = Label("Subtitle", &card->transform(), {0, 40}, {520, 40}, 24, Color(0.35f, 0.35f, 0.4f, 1));
  countdown_ = Label("Countdown", &card->transform(), {0, -60}, {520, 60}, 36, Color(0.85f, 0.35f, 0.1f, 1));

  // A later sibling of the card, so it is hit before it.
  auto* closeImage =
      Widget("AdClose", &backdrop->transform(), {0.5f, 0.5f}, {280 - 36, 180 - 36}, {64, 64})->AddComponent<Image>();
  closeImage->color = Color(0.2f, 0.2f, 0.22f, 1);
  close_ = closeImage->gameObject().AddComponent<Button>();
  close_->onClick.AddListener([] { MediationService::CloseShownAd(); });
  auto* x = Label("Cross", &closeImage->transform(), {0, 0}, {64, 64}, 32, Color::white());
  x->text.assign(1, 'X');
}

void MediationOverlay::LateUpdate() { Sync(); }

void MediationOverlay::Sync() {
  SyncStrips();
  if (!backdrop_) return;
  auto ad = MediationService::ShownAd();
  if (!ad) {
    if (backdrop_->activeSelf()) backdrop_->SetActive(false);
    shownSecond_ = -2;
    return;
  }
  if (!backdrop_->activeSelf()) backdrop_->SetActive(true);
  subtitle_->text = FormatTitle(ad->format) + " - " + ad->adInfo.networkName;
  // -1 stands for the ended countdown, which may end a frame after its last second.
  int second = ad->canClose ? -1 : static_cast<int>(std::ceil(ad->secondsLeft));
  if (second != shownSecond_) {
    shownSecond_ = second;
    if (ad->canClose) {
      countdown_->text = ad->format == MediationFormat::Rewarded ? "Reward earned" : "";
    } else {
      countdown_->text = (ad->format == MediationFormat::Rewarded ? "Reward in " : "Close in ") + std::to_string(second);
    }
  }
  if (close_->gameObject().activeSelf() != ad->canClose) close_->gameObject().SetActive(ad->canClose);
}

void MediationOverlay::SyncStrips() {
  if (!stripsRoot_) return;
  auto visible = MediationService::VisibleStrips();
  float density = Screen::dpi() / 160.f;
  // Drop the strips no longer shown.
  for (auto it = strips_.begin(); it != strips_.end();) {
    bool keep = false;
    for (const auto& s : visible) keep |= std::pair(static_cast<int>(s.format), s.adUnitId) == it->first;
    if (!keep || !it->second) {
      if (it->second) Destroy(it->second.get());
      it = strips_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& s : visible) {
    auto key = std::pair(static_cast<int>(s.format), s.adUnitId);
    bool banner = s.format == MediationFormat::Banner;
    Vector2 creative = banner ? Vector2(320, 50) * density : Vector2(300, 250) * density;
    // A banner reserves the whole width of the screen; a medium rectangle its own size.
    Vector2 size = banner ? Vector2(RT(*stripsRoot_).size().x, creative.y) : creative;
    Vector2 anchor = AnchorOf(s.position);
    auto& ref = strips_[key];
    if (!ref) {
      auto* go = Widget((banner ? "AdBanner " : "AdMRec ") + s.adUnitId, &stripsRoot_->transform(), anchor, {0, 0},
                        size);
      auto* bg = go->AddComponent<Image>();
      bg->raycastTarget = true;
      auto* inner = Widget("Creative", &go->transform(), {0.5f, 0.5f}, {0, 0}, creative)->AddComponent<Image>();
      inner->color = Color(0.95f, 0.85f, 0.3f, 1);
      auto* label = Label("Label", &inner->transform(), {0, 0}, creative, banner ? 18 : 26, Color(0.1f, 0.1f, 0.1f, 1));
      label->text = "Ad - " + s.networkName;
      ref = go;
    }
    auto& rt = RT(*ref);
    if (rt.anchorMin() != anchor) {
      rt.SetAnchors(anchor, anchor);
      rt.SetPivot(anchor);
      rt.SetAnchoredPosition({0, 0});
    }
    if (rt.sizeDelta() != size) rt.SetSizeDelta(size);
    if (auto* bg = ref->GetComponent<Image>()) bg->color = s.backgroundColor;
  }
}

GameObject* MediationOverlay::StripObject(const std::string& adUnitId) const {
  for (const auto& [key, ref] : strips_) {
    if (key.second == adUnitId && ref) return ref.get();
  }
  return nullptr;
}

}  // namespace engine
