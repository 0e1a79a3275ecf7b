/*
 * Stores local placement as the source of truth and derives world placement from it on demand.
 * Each setter writes local values, converting world input through the parent first, and then calls
 * MarkDirty, which flags the whole subtree, stamps it and tells observers. The next world read
 * goes through UpdateWorld, which pulls the parent's matrix and caches the result. Changes of
 * parent or sibling order also bump the static hierarchy and order counters, so that caches
 * elsewhere can tell they are stale.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// One counter serves all transforms, so two writes never share a stamp. It starts at 1, which sets
// a written transform apart from the initial worldVersion_ of 0.
uint64_t NextVersion() {
  static uint64_t v = 0;
  return ++v;
}
}  // namespace

// The flag is set before the hook and the observer run, so a world read from either recomputes
// instead of returning the old matrix. The walk goes on into children that are already dirty,
// because each write must give them a new stamp and notification too.
void Transform::MarkDirty() {
  dirty_ = true;
  worldVersion_ = NextVersion();
  OnTransformChanged();
  if (observer_) observer_->OnWorldChanged(*this);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!dirty_) return;
  // Scale applies first, then rotation, then translation. Under an unrotated parent at x = 10 with
  // scale 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
  glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(glm::mat4(1), localScale_);
  if (parent_) {
    world_ = parent_->localToWorldMatrix() * local;
    // Rotation is carried beside the matrix because a matrix that includes scale cannot be used
    // directly as a rotation.
    worldRotation_ = parent_->rotation() * localRotation_;
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
Vector3 Transform::localEulerAngles() const { return math::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& d) { SetLocalRotation(math::Euler(d)); }

const glm::mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return world_;
}
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
// Multiplies the scales axis by axis and ignores rotations between levels, so under a rotated
// parent with uneven scale it only approximates the true world scale, which may include skew.
Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}
Vector3 Transform::eulerAngles() const { return math::EulerAngles(rotation()); }

void Transform::SetPosition(const Vector3& p) {
  if (parent_)
    localPosition_ = Vector3(parent_->worldToLocalMatrix() * glm::vec4(p, 1));
  else
    localPosition_ = p;
  MarkDirty();
}

void Transform::SetRotation(const Quaternion& q) {
  // World rotation is parent * local, so the local part is inverse(parent) * q.
  if (parent_)
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
  else
    localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetEulerAngles(const Vector3& d) { SetRotation(math::Euler(d)); }

// Writes both values before a single MarkDirty, so observers are told once and see the final
// placement, not a half-moved one.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  if (parent_) {
    localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    localPosition_ = Vector3(parent_->worldToLocalMatrix() * glm::vec4(p, 1));
  } else {
    localRotation_ = glm::normalize(q);
    localPosition_ = p;
  }
  MarkDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }
Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }

void Transform::Translate(const Vector3& d) { SetPosition(position() + d); }
// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(const Vector3& e) { SetLocalRotation(localRotation_ * math::Euler(e)); }
void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
  Vector3 d = target - position();
  // A target at the object's own position gives no direction to face, so the rotation stays as it
  // is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(math::LookRotation(d, worldUp));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
  return Vector3(localToWorldMatrix() * glm::vec4(p, 1));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return Vector3(worldToLocalMatrix() * glm::vec4(p, 1));
}
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
  return glm::inverse(rotation()) * d;
}

// Unlinks both sides but marks nothing dirty; the caller has to do that once the new links are in
// place.
void Transform::DetachFromParentList() {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // World values are read while the old parent is still linked, since they are computed through
  // parent_.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  bool wasRoot = parent_ == nullptr;
  NotifyStructure(*this);  // where it leaves
  DetachFromParentList();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(this);
  }
  if (worldPositionStays) {
    if (parent_) {
      localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
      Vector3 ps = parent_->lossyScale();
      // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An axis
      // where the parent's scale is 0 keeps the world value, which avoids dividing by zero.
      localScale_ = Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z);
      localPosition_ = Vector3(parent_->worldToLocalMatrix() * glm::vec4(wp, 1));
    } else {
      localRotation_ = wr;
      localScale_ = ws;
      localPosition_ = wp;
    }
  }
  MarkDirty();
  // Notifies the structure hook a second time, now from the new place; the call before detaching
  // covered the old one.
  TouchHierarchy(*this);
  TouchOrder();
  // Runs last, so it meets finished links and placement.
  gameObject().OnParentChanged(wasRoot);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[i];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return gameObject().RootIndex();
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    gameObject().SetRootIndex(index);
    TouchHierarchy(*this);
    TouchOrder();
    return;
  }
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // Clamped after the removal, so the index counts the remaining siblings: moving A in [A, B, C]
  // to 5 clamps to 2 and gives [B, C, A].
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
  TouchHierarchy(*this);
  TouchOrder();
}

// For a child, the clamp in SetSiblingIndex brings this oversized index down to the end of the
// list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject().name == head) {
      if (slash == std::string::npos) return c;
      // Several children may share a name, so when the rest of the path is not found under one of
      // them the search goes on to the next.
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
