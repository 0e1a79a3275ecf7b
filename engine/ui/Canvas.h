#pragma once
// Roots of widget trees, and the group that fades or shields a subtree.
#include "engine/core/ComponentFlags.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// Put on an object made with GameObject::CreateWith<RectTransform>. A screen canvas covers the
// screen (its rectangle in reference units, its scale the screen's pixels per unit); a world canvas sits at its own transform (one unit of its rectangle = one unit of its
// local space, so scale it down to place pixel-sized widgets in the world).
class Canvas : public Component {
 public:
  // Screen canvases lay their widgets out in units of this reference screen, scaled by the
  // smaller of the two ratios of the screen's size to it (so a 1920x1080 window shows the UI at
  // 1.5 times and an 800x600 one at 0.625 times, with room to spare in the longer direction).
  static constexpr float kReferenceWidth = 1280.f;
  static constexpr float kReferenceHeight = 720.f;
  // Pixels per reference unit of the current screen.
  static float ScreenScale();

  uint32_t ComponentFlags() const override { return component_flags::kCanvas; }
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;  // world canvases; the main camera when empty

  RectTransform* rectTransform() const;
  Camera* eventCamera() const;
  bool isRootCanvas() const;
  // How many times the layout pass has laid this (root) canvas's tree out.
  uint64_t layoutPasses() const { return layoutPasses_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiModule;
  uint64_t layoutPasses_ = 0;
  bool layoutEveryPass_ = false;
};

// Multiplies the alpha of every graphic under it. With `blocksRaycasts` off nothing under it
// can be hit; `interactable` off makes the buttons and sliders under it ignore input.
class CanvasGroup : public Component {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kCanvasGroup; }
  float alpha = 1.f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

// Clips drawing and hits of its subtree to its own rectangle (scroll views).
class RectMask2D : public Component {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kRectMask; }
};

// True when `go` and every group above it allow interaction.
bool GroupsAllowInteraction(const GameObject& go);

}  // namespace engine
