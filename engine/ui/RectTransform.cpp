/*
 * Works out a widget's rectangle from its parent's and keeps its local position in step as that
 * rectangle changes. Sizes are not stored but computed by recursion up through the rect parents,
 * while the local position is stored and shifted by the difference between the last anchor
 * reference used and the current one. The setters for anchors, pivot and size mark the layout
 * dirty, change their field and push the new reference down to the children. The mark lands on the
 * outermost canvas above the widget, or in a file-wide flag when there is none.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
bool g_unplacedChange = false;
// Installs the hook during static initialisation; the comma expression only gives the call a place
// to run.
const bool kStructureHooked = (Transform::SetStructureHook(&RectTransform::MarkLayoutDirtyAt), true);

bool IsRect(const Transform* t) { return t && (t->gameObject().componentFlags() & component_flags::kRectTransform); }
}  // namespace

void RectTransform::MarkLayoutDirtyAt(Transform& at) {
  constexpr uint32_t kCanvasRect = component_flags::kCanvas | component_flags::kRectTransform;
  RectTransform* outermost = nullptr;
  // Goes on to the root instead of stopping at the first match, so among nested canvases the
  // outermost one gets the mark.
  for (Transform* t = &at; t; t = t->parent()) {
    if ((t->gameObject().componentFlags() & kCanvasRect) == kCanvasRect) outermost = static_cast<RectTransform*>(t);
  }
  if (outermost)
    outermost->layoutDirty_ = true;
  else if (IsRect(&at) && at.childCount() > 0)
    g_unplacedChange = true;
}

bool RectTransform::TakeUnplacedChange() {
  bool was = g_unplacedChange;
  g_unplacedChange = false;
  return was;
}

Vector2 RectTransform::size() const {
  Vector2 parentSize(0);
  if (IsRect(parent())) parentSize = static_cast<const RectTransform*>(parent())->size();
  // Anchors that coincide leave sizeDelta alone; anchors 0 to 1 in a parent 200 wide with a
  // sizeDelta of -20 give 180.
  return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::AnchorReference() const {
  const Transform* up = parent();
  if (!up || !(up->gameObject().componentFlags() & component_flags::kRectTransform)) return Vector2(0);
  auto* p = static_cast<const RectTransform*>(up);
  Rect pr = p->rect();
  Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + a * pr.size();
}

void RectTransform::SyncAnchors() {
  Vector2 ref = AnchorReference();
  if (!anchorKnown_) {
    // A new widget: what was written as its local position is its anchored position, so a
    // widget made under a parent starts at its anchor (the parent's centre by default).
    anchorKnown_ = true;
    anchorParent_ = parent();
    anchorRef_ = ref;
    if (ref != Vector2(0)) {
      Vector3 lp = localPosition();
      SetLocalPosition({lp.x + ref.x, lp.y + ref.y, lp.z});
    }
    return;
  }
  if (anchorParent_ != parent()) {
    // Moved to another parent: the local position stays and is measured from the new reference.
    anchorParent_ = parent();
    anchorRef_ = ref;
    return;
  }
  // A shift by the difference keeps the anchored position: if the reference goes from 0 to 50, a
  // widget at 10 moves to 60 and still reads as 10.
  if (ref == anchorRef_) return;
  Vector3 lp = localPosition();
  lp.x += ref.x - anchorRef_.x;
  lp.y += ref.y - anchorRef_.y;
  anchorRef_ = ref;
  SetLocalPosition(lp);
}

Vector2 RectTransform::anchoredPosition() {
  SyncAnchors();
  Vector3 lp = localPosition();
  return Vector2(lp.x, lp.y) - anchorRef_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  SyncAnchors();
  Vector3 lp = localPosition();
  SetLocalPosition({anchorRef_.x + p.x, anchorRef_.y + p.y, lp.z});
}

Vector3 RectTransform::anchoredPosition3D() {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(const Vector3& p) {
  SyncAnchors();
  SetLocalPosition({anchorRef_.x + p.x, anchorRef_.y + p.y, p.z});
}

void RectTransform::SetAnchorMin(const Vector2& v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(const Vector2& v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
  MarkLayoutDirtyAt(*this);
  // Must be read before the fields change, since the read syncs against the old anchors. The
  // reference is then set by hand, so the write below finds nothing left to shift.
  Vector2 ap = anchoredPosition();
  anchorMin_ = min;
  anchorMax_ = max;
  anchorRef_ = AnchorReference();
  SetAnchoredPosition(ap);
  SyncChildren();
}

void RectTransform::SetPivot(const Vector2& v) {
  MarkLayoutDirtyAt(*this);
  Vector2 ap = anchoredPosition();
  pivot_ = v;
  anchorRef_ = AnchorReference();
  SetAnchoredPosition(ap);
  SyncChildren();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
  MarkLayoutDirtyAt(*this);
  sizeDelta_ = v;
  SyncChildren();
}

void RectTransform::SyncChildren() {
  for (Transform* c : children()) {
    if (IsRect(c)) {
      auto* rt = static_cast<RectTransform*>(c);
      rt->SyncAnchors();
      rt->SyncChildren();
    }
  }
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  Rect r = rect();
  out[0] = TransformPoint({r.x, r.y, 0});
  out[1] = TransformPoint({r.x, r.y + r.height, 0});
  out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
