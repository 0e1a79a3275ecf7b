#pragma once
// The transform of a widget: a rectangle placed by anchors in its parent's rectangle.
//
// Units are pixels for screen canvases (a screen canvas's world space is the screen, origin bottom
// left, y up). The widget's local position is the point of its pivot; its z is kept as written.
// A new widget's local position, until it is first placed (by an anchored-position call or the
// frame's layout pass), counts as its anchored position: a fresh widget sits at its anchor.
#include "engine/core/ComponentFlags.h"
#include "engine/core/Transform.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(const Vector2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

class RectTransform : public Transform {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kRectTransform; }
  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  // These keep the anchored position.
  void SetAnchorMin(const Vector2& v);
  void SetAnchorMax(const Vector2& v);
  void SetAnchors(const Vector2& min, const Vector2& max);
  void SetPivot(const Vector2& v);
  void SetSizeDelta(const Vector2& v);

  // Position of the pivot relative to the anchor reference point.
  Vector2 anchoredPosition();
  void SetAnchoredPosition(const Vector2& p);
  Vector3 anchoredPosition3D();
  void SetAnchoredPosition3D(const Vector3& p);

  // Size in the parent's units: the parent's size times the anchor span, plus sizeDelta.
  Vector2 size() const;
  // The rectangle in local space (the pivot at the origin).
  Rect rect() const;
  // World positions of the corners: bottom left, top left, top right, bottom right.
  void GetWorldCorners(Vector3 out[4]) const;

  // Moves the local position along with the anchor reference when the parent's rectangle changed.
  void SyncAnchors();
  void SyncChildren();

  // Layout dirtiness: a change of a widget's anchors, pivot or size, or of the hierarchy at
  // `at`, marks the outermost canvas above it for the next layout pass (positions, rotations and
  // scales are outputs of the pass, not inputs). The flag lives on the canvas's RectTransform.
  static void MarkLayoutDirtyAt(Transform& at);
  bool layoutDirty() const { return layoutDirty_; }
  void SetLayoutDirty(bool on) { layoutDirty_ = on; }
  // True once since the last call when a widget outside any canvas, with children, changed:
  // a canvas may sit under it, so every canvas is laid out again.
  static bool TakeUnplacedChange();

 private:
  Vector2 AnchorReference() const;
  Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f}, sizeDelta_{100, 100};
  Vector2 anchorRef_{0, 0};
  const Transform* anchorParent_ = nullptr;
  bool anchorKnown_ = false;
  bool layoutDirty_ = true;
};

}  // namespace engine
