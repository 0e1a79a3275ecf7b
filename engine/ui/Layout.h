#pragma once
// Layout groups that place the children of a container, a fitter that sizes a container to
// its content, and a scroll view. They run each frame before input and after LateUpdate, and
// on demand through UiLayout::Rebuild.
#include "engine/core/ComponentFlags.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kLayoutGroup; }
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the active RectTransform children, in child order.
  virtual void SetLayout() = 0;
  // Size the children need, padding included.
  virtual Vector2 PreferredSize() const = 0;

 protected:
  RectTransform* rect() const;
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's top-left corner at (x, y) measured from the container's top-left corner (y down).
  static void PlaceTopLeft(RectTransform& child, float x, float y);
  // Offset of content of `size` inside `avail` for the alignment: 0 start, .5 middle, 1 end.
  float AlignX() const;
  float AlignY() const;
};

// One row (horizontal) or one column (vertical); children keep their own sizes.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  void SetLayout() override;
  Vector2 PreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

// Cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  Vector2 PreferredSize() const override;
  int ColumnCount() const;
};

// Sizes its own rectangle to the preferred size of the layout group on its object.
class ContentSizeFitter : public Component {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kContentSizeFitter; }
  bool fitHorizontal = false;
  bool fitVertical = true;
  void Fit();
};

// A viewport that clips its content and moves it by drags, clamped to the content's edges.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  uint32_t ComponentFlags() const override { return component_flags::kScrollRect; }
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when empty
  bool horizontal = false;
  bool vertical = true;

  // 0 bottom, 1 top (the content's top at the viewport's top).
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v);
  bool isDragging() const { return dragging_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  // Keeps the content inside its limits.
  void Clamp();

 private:
  RectTransform* view() const;
  bool dragging_ = false;
};

}  // namespace engine
