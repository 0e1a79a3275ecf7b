/*
 * Places the children of rows, columns and grids, sizes an object to its layout group, and moves
 * scrolled content. A group's SetLayout collects its active children, measures them with
 * PreferredSize, shares out the spare room by alignment and hands each child to PlaceTopLeft.
 * ContentSizeFitter uses the same PreferredSize, and since SetLayout reads the group's current
 * size, Fit has to run first for the alignment to see the new one. The scroll view works apart
 * from this: it measures content and viewport in the viewport's space and shifts the content's
 * anchored position.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"

namespace engine {

RectTransform* LayoutGroup::rect() const { return dynamic_cast<RectTransform*>(&transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform().children()) {
    auto* rt = dynamic_cast<RectTransform*>(c);
    // Tests the child's own switch, not its ancestors', so a group measures the same while it is
    // itself inactive.
    if (rt && rt->gameObject().activeSelf()) out.push_back(rt);
  }
  return out;
}

// Takes x and y from the parent's top left corner with y growing downwards, and turns them into a
// pivot position with y up. A 100x40 child with its pivot in the middle, placed at (10, 20), gets
// (60, -40). The anchors are set before the size is read, because a stretched child's size depends
// on them.
void LayoutGroup::PlaceTopLeft(RectTransform& child, float x, float y) {
  if (child.anchorMin() != Vector2(0, 1) || child.anchorMax() != Vector2(0, 1)) child.SetAnchors({0, 1}, {0, 1});
  Vector2 s = child.size();
  Vector2 p = child.pivot();
  child.SetAnchoredPosition({x + p.x * s.x, -y - (1.f - p.y) * s.y});
}

// The share of the spare width that goes before the children: 0 left, 0.5 centre, 1 right. AlignY
// does the same from the top.
float LayoutGroup::AlignX() const {
  switch (childAlignment) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1.f;
    default: return 0.f;
  }
}

float LayoutGroup::AlignY() const {
  switch (childAlignment) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1.f;
    default: return 0.f;
  }
}

// Sums sizes along the main axis and takes the largest across it. Three children 100 wide with
// spacing 10 need 320 plus padding.
Vector2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
  float along = 0, across = 0;
  auto kids = LayoutChildren();
  for (auto* c : kids) {
    Vector2 s = c->size();
    along += vertical_ ? s.y : s.x;
    across = std::max(across, vertical_ ? s.x : s.y);
  }
  // Without the check, an empty group would wrap the unsigned count below zero; it needs its
  // padding only.
  if (!kids.empty()) along += spacing * float(kids.size() - 1);
  float padAlong = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
  float padAcross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
  return vertical_ ? Vector2(across + padAcross, along + padAlong) : Vector2(along + padAlong, across + padAcross);
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = rect();
  if (!self) return;
  Vector2 avail = self->size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  Vector2 pref = PreferredSize() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  // With 400 available and 320 needed, centring starts at 40. When the children do not fit this is
  // negative, so centred or far-aligned ones overflow at the near edge too.
  float cursor = vertical_ ? (avail.y - pref.y) * AlignY() : (avail.x - pref.x) * AlignX();
  for (auto* c : LayoutChildren()) {
    Vector2 s = c->size();
    if (vertical_) {
      float x = padding.left + (avail.x - s.x) * AlignX();
      PlaceTopLeft(*c, x, padding.top + cursor);
      cursor += s.y + spacing;
    } else {
      float y = padding.top + (avail.y - s.y) * AlignY();
      PlaceTopLeft(*c, padding.left + cursor, y);
      cursor += s.x + spacing;
    }
  }
}

int GridLayoutGroup::ColumnCount() const {
  int n = int(LayoutChildren().size());
  if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
  if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up: 7 children in 3 rows take 3 columns.
    return std::max(1, (n + rows - 1) / rows);
  }
  RectTransform* self = rect();
  float width = self ? self->size().x - padding.left - padding.right : cellSize.x;
  // One spacing is added to the width because n columns have n - 1 gaps: 320 with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The 0.001 keeps a rounding error from dropping a column that
  // fits exactly.
  return std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
}

Vector2 GridLayoutGroup::PreferredSize() const {
  int n = int(LayoutChildren().size());
  int cols = ColumnCount();
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  // With fewer children than columns only the used ones count, so SetLayout aligns the short row
  // as a block.
  int usedCols = std::min(cols, n);
  float w = usedCols * cellSize.x + std::max(0, usedCols - 1) * spacing.x;
  float h = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
  return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rect();
  if (!self) return;
  auto kids = LayoutChildren();
  int cols = ColumnCount();
  Vector2 avail = self->size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  Vector2 pref = PreferredSize() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  float ox = (avail.x - pref.x) * AlignX(), oy = (avail.y - pref.y) * AlignY();
  for (size_t i = 0; i < kids.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    // sizeDelta equals the real size only when both anchors coincide, so a stretched child is
    // reset even if its sizeDelta already matches the cell.
    if (kids[i]->sizeDelta() != cellSize || kids[i]->anchorMin() != kids[i]->anchorMax()) {
      kids[i]->SetAnchors({0, 1}, {0, 1});
      kids[i]->SetSizeDelta(cellSize);
    }
    PlaceTopLeft(*kids[i], padding.left + ox + col * (cellSize.x + spacing.x), padding.top + oy + row * (cellSize.y + spacing.y));
  }
}

void ContentSizeFitter::Fit() {
  auto* self = dynamic_cast<RectTransform*>(&transform());
  auto* group = GetComponent<LayoutGroup>();
  if (!self || !group) return;
  Vector2 pref = group->PreferredSize();
  Vector2 sd = self->sizeDelta();
  // For example, a stretched object with sizeDelta -20 and size 380 has a span of 400; to become
  // 300 wide its sizeDelta must be -100.
  Vector2 span = self->size() - sd;  // what the stretched anchors add
  if (fitHorizontal) sd.x = pref.x - span.x;
  if (fitVertical) sd.y = pref.y - span.y;
  if (sd != self->sizeDelta()) self->SetSizeDelta(sd);
}

// --- scroll view ---------------------------------------------------------------------------

RectTransform* ScrollRect::view() const {
  if (viewport) return viewport.get();
  return dynamic_cast<RectTransform*>(&transform());
}

namespace {
// Content edges measured in the viewport's local space.
Rect ContentInView(RectTransform& content, RectTransform& view) {
  Vector3 c[4];
  content.GetWorldCorners(c);
  // Two opposite corners are enough as long as the content is not rotated against the view; min
  // and abs keep the size positive if it is mirrored.
  Vector3 a = view.InverseTransformPoint(c[0]);
  Vector3 b = view.InverseTransformPoint(c[2]);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
// How far the content may travel on one axis, and where it is: the content's far edge can go
// no further in than the viewport's edge.
float Normalized(float contentMin, float contentSize, float viewMin, float viewSize) {
  float room = contentSize - viewSize;
  if (room <= 0) return 0;
  // 0 when the low edges (left or bottom) meet, 1 when the high edges do. Content from -150 with
  // size 400 in a view from 0 with size 100 has room 300 and stands at 0.5.
  return math::Clamp01((viewMin - contentMin) / room);
}
}  // namespace

// Moves the content back so that no gap shows at a viewport edge. The shift is measured in the
// view's units but added in those of the content's parent, so the two must share a scale.
void ScrollRect::Clamp() {
  RectTransform* v = view();
  if (!content || !v) return;
  Rect vr = v->rect();
  Rect cr = ContentInView(*content, *v);
  Vector2 move(0);
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return (vMin + vSize) - (cMin + cSize);  // short content: its top at the top
    if (cMin > vMin) return vMin - cMin;
    // Content from -350 to 50 in a view from 0 to 100 moves up by 50.
    if (cMin + cSize < vMin + vSize) return (vMin + vSize) - (cMin + cSize);
    return 0.f;
  };
  // Content narrower than the view is lined up at the left, whereas the axis helper would line up
  // its high edge, which is right only for the vertical case.
  if (horizontal) move.x = cr.width <= vr.width ? vr.x - cr.x : axis(cr.x, cr.width, vr.x, vr.width);
  if (vertical) move.y = axis(cr.y, cr.height, vr.y, vr.height);
  if (move != Vector2(0)) content->SetAnchoredPosition(content->anchoredPosition() + move);
}

float ScrollRect::verticalNormalizedPosition() {
  RectTransform* v = view();
  if (!content || !v) return 0;
  Rect vr = v->rect(), cr = ContentInView(*content, *v);
  return Normalized(cr.y, cr.height, vr.y, vr.height);
}

void ScrollRect::SetVerticalNormalizedPosition(float n) {
  RectTransform* v = view();
  if (!content || !v) return;
  Rect vr = v->rect(), cr = ContentInView(*content, *v);
  float room = cr.height - vr.height;
  if (room <= 0) return;
  // The inverse of Normalized: 0.25 with room 300 puts the content's bottom edge 75 below the
  // view's.
  float want = vr.y - math::Clamp01(n) * room;
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2(0, want - cr.y));
}

float ScrollRect::horizontalNormalizedPosition() {
  RectTransform* v = view();
  if (!content || !v) return 0;
  Rect vr = v->rect(), cr = ContentInView(*content, *v);
  return Normalized(cr.x, cr.width, vr.x, vr.width);
}

void ScrollRect::SetHorizontalNormalizedPosition(float n) {
  RectTransform* v = view();
  if (!content || !v) return;
  Rect vr = v->rect(), cr = ContentInView(*content, *v);
  float room = cr.width - vr.width;
  if (room <= 0) return;
  float want = vr.x - math::Clamp01(n) * room;
  content->SetAnchoredPosition(content->anchoredPosition() + Vector2(want - cr.x, 0));
}

void ScrollRect::OnBeginDrag(PointerEventData&) { dragging_ = true; }

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!content) return;
  // The content follows the finger: the pointer's movement measured in the content's parent,
  // whose units are not pixels on a scaled canvas.
  Vector2 moved = e.delta, from, to;
  auto* parent = dynamic_cast<RectTransform*>(content->parent());
  const UiModule& ui = Engine::Get().GetModule<UiModule>();
  // Converts the previous and the current pointer position and takes the difference; if there is
  // no rectangle parent or either conversion fails, the raw pixel delta is used.
  if (parent && ui.ScreenToLocal(*parent, e.position - e.delta, from) && ui.ScreenToLocal(*parent, e.position, to))
    moved = to - from;
  Vector2 d(horizontal ? moved.x : 0.f, vertical ? moved.y : 0.f);
  content->SetAnchoredPosition(content->anchoredPosition() + d);
  // Clamping after each step stops the content at its edges during the drag.
  Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace engine
