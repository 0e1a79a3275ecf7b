#pragma once
// A Bullet rigid body on the object; the colliders of the object and of its descendants without a
// body of their own move with it. After every physics step the body's pose is written back to
// the object's transform; a transform written by game code moves the body before the next step.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/ComponentFlags.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

namespace RigidbodyConstraints {
inline constexpr int None = 0;
inline constexpr int FreezePositionX = 2;
inline constexpr int FreezePositionY = 4;
inline constexpr int FreezePositionZ = 8;
inline constexpr int FreezeRotationX = 16;
inline constexpr int FreezeRotationY = 32;
inline constexpr int FreezeRotationZ = 64;
inline constexpr int FreezePosition = 14;
inline constexpr int FreezeRotation = 112;
inline constexpr int FreezeAll = 126;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float m);
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  int constraints() const { return constraints_; }
  void SetConstraints(int flags);
  // Upright characters: no rotation about X and Z.
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints::FreezeRotation) != 0; }
  void SetFreezeRotation(bool on);
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);

  // The body's pose (the object's origin); placing it moves the body at once, keeping velocity.
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);

  // Moves the body there during the next physics step only: contacts stop it at walls and no
  // velocity from the move is left afterwards; gravity and impulses still act.
  void MovePosition(const Vector3& target);
  void MoveRotation(const Quaternion& target);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  bool IsSleeping() const;
  void WakeUp();

  // Changes each time the body is placed by an outside write (its transform written by game
  // code, or SetPosition/SetRotation); the body's own motion leaves it alone.
  uint64_t teleportStamp() const { return teleportStamp_; }
  bool inWorld() const { return proxy_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;
  uint32_t ComponentFlags() const override { return component_flags::kRigidbody; }

 private:
  friend class PhysicsWorld;
  void SettingsChanged();

  float mass_ = 1.0f;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = RigidbodyConstraints::None;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  Vector3 velocity_{0};
  Vector3 angularVelocity_{0};
  uint64_t teleportStamp_ = 0;
  physics_detail::BodyProxy* proxy_ = nullptr;
};

}  // namespace engine
