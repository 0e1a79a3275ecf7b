#pragma once
// Position, rotation and scale in a hierarchy; the first component of every GameObject.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;
GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

// Told whenever a transform's world placement changes (by its own write or an ancestor's), so a
// system can keep a list of what moved instead of comparing every transform's stamp.
class TransformObserver {
 public:
  virtual void OnWorldChanged(Transform& t) = 0;

 protected:
  ~TransformObserver() = default;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override = default;

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& degrees);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetEulerAngles(const Vector3& degrees);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  Vector3 forward() const;
  Vector3 right() const;
  Vector3 up() const;

  void Translate(const Vector3& worldDelta);
  void Rotate(const Vector3& eulerDegrees);  // about the local axes
  void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

  const glm::mat4& localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  Vector3 TransformDirection(const Vector3& d) const;
  Vector3 InverseTransformDirection(const Vector3& d) const;

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale when `worldPositionStays`.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  Transform* Find(const std::string& childName) const;  // direct children; "a/b" paths
  bool IsChildOf(const Transform* ancestor) const;

  // Stamp that changes whenever this transform's world placement changes through a write;
  // the physics and navigation layers compare it to find moved objects.
  uint64_t worldVersion() const { return worldVersion_; }
  // One observer per transform (the physics world, for transforms that carry bodies or colliders).
  TransformObserver* observer() const { return observer_; }
  void SetObserver(TransformObserver* o) { observer_ = o; }

  // Changes whenever any object is created, destroyed, re-parented, re-ordered, activated,
  // deactivated or has a component switched, so caches of hierarchy order can tell they are stale.
  static uint64_t hierarchyVersion() { return hierarchyVersion_; }
  static void TouchHierarchy() { ++hierarchyVersion_; }
  // Changes only when objects that exist change their relative order: re-parented, re-ordered
  // among siblings or roots, or moved to another scene (creation appends and destruction removes,
  // so neither reorders the others).
  static uint64_t orderVersion() { return orderVersion_; }
  static void TouchOrder() { ++orderVersion_; }
  // The same, naming where: `at` was created, re-parented, re-ordered, (de)activated, or had a
  // component added, switched or removed.
  static void TouchHierarchy(Transform& at) {
    ++hierarchyVersion_;
    NotifyStructure(at);
  }
  // Tells the structure hook (the UI's layout dirtiness) without moving hierarchyVersion.
  static void NotifyStructure(Transform& at) {
    if (structureHook_) structureHook_(at);
  }
  using StructureHook = void (*)(Transform&);
  static void SetStructureHook(StructureHook hook) { structureHook_ = hook; }

 protected:
  virtual void OnTransformChanged() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend GameObject* CreateGameObject(std::string, Transform*, std::unique_ptr<Transform>);
  void MarkDirty();
  void UpdateWorld() const;
  void DetachFromParentList();

  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable glm::mat4 world_{1};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t worldVersion_ = 0;
  TransformObserver* observer_ = nullptr;
  static inline uint64_t hierarchyVersion_ = 0;
  static inline uint64_t orderVersion_ = 0;
  static inline StructureHook structureHook_ = nullptr;
};

}  // namespace engine
