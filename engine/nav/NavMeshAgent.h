#pragma once
// An agent of the navigation crowd. The crowd is updated once per physics step, before
// FixedUpdate. With updatePosition off the crowd never moves the agent: its position changes
// only through SetNextPosition (which keeps the path) or a warp (which keeps the destination).
// A warp happens on Warp and when game code writes the object's transform (for an object with
// a Rigidbody: a placement of the body, never the body's own motion).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class NavWorld;
class Rigidbody;

class NavMeshAgent : public Component {
 public:
  float speed() const { return speed_; }
  void SetSpeed(float s);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float a);
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  float radius() const { return radius_; }
  void SetRadius(float r);
  float height() const { return height_; }
  void SetHeight(float h);
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d; }
  // Within this distance of the goal the desired velocity is zero: the stopping distance, but at
  // least one physics step of travel at `speed`, so a body moved at that speed settles.
  float arrivalRadius() const;

  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on);
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool on) { isStopped_ = on; }

  // The goal is the nearest point of the mesh to `target`; false when the mesh has none near.
  bool SetDestination(const Vector3& target);
  Vector3 destination() const { return destination_; }
  bool hasPath() const { return hasDestination_; }
  void ResetPath();
  float remainingDistance() const;

  Vector3 desiredVelocity() const { return desiredVelocity_; }
  Vector3 velocity() const;
  Vector3 nextPosition() const;
  // Moves the agent along the mesh surface to `p`, keeping its path.
  void SetNextPosition(const Vector3& p);
  bool Warp(const Vector3& p);
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float stoppingDistance_ = 0.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  bool isStopped_ = false;

  bool hasDestination_ = false;
  Vector3 destination_{0};
  uint32_t destinationRef_ = 0;
  Vector3 desiredVelocity_{0};
  Vector3 position_{0};  // when not in the crowd
  int crowdIndex_ = -1;
  bool registered_ = false;
  uint64_t seenVersion_ = 0;
  uint64_t seenTeleport_ = 0;
  Ref<Rigidbody> body_;
};

}  // namespace engine
