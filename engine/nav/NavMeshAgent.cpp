/*
 * Forwards an agent's settings, goals and moves to the NavWorld module, which holds the crowd and
 * writes results back into the agent's private fields. Setters here store the value first and push
 * it second, so an agent outside the crowd keeps it until it joins. Without the module, position
 * falls back to the stored one, and distance and velocity to zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavWorld.h"

namespace engine {
namespace {
NavWorld* Find() { return Engine::Exists() ? Engine::Get().FindModule<NavWorld>() : nullptr; }
}  // namespace

void NavMeshAgent::OnEnable() { Engine::Get().GetModule<NavWorld>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
  if (NavWorld* w = Find()) w->RemoveAgent(*this);
}

// At speed 3.5 with a 0.02 s step the floor is 0.07, which beats the default stopping distance of
// 0.
float NavMeshAgent::arrivalRadius() const { return std::max(stoppingDistance_, speed_ * Time::fixedDeltaTime()); }

void NavMeshAgent::SetSpeed(float s) {
  speed_ = std::max(s, 0.0f);
  if (NavWorld* w = Find()) w->ApplyParams(*this);
}
void NavMeshAgent::SetAcceleration(float a) {
  acceleration_ = std::max(a, 0.0f);
  if (NavWorld* w = Find()) w->ApplyParams(*this);
}
void NavMeshAgent::SetRadius(float r) {
  radius_ = std::max(r, 0.01f);
  if (NavWorld* w = Find()) w->ApplyParams(*this);
}
void NavMeshAgent::SetHeight(float h) {
  height_ = std::max(h, 0.01f);
  if (NavWorld* w = Find()) w->ApplyParams(*this);
}
void NavMeshAgent::SetUpdatePosition(bool on) {
  updatePosition_ = on;
  if (NavWorld* w = Find()) w->ApplyParams(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavWorld* w = Find();
  Vector3 goal;
  uint32_t ref = 0;
  if (!w || !w->Nearest(target, goal, ref)) return false;
  hasDestination_ = true;
  destination_ = goal;
  destinationRef_ = ref;
  // RequestTarget reads destination_ and destinationRef_, so both are stored first. Outside the
  // crowd it does nothing, and JoinCrowd files the kept goal later.
  w->RequestTarget(*this);
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  if (NavWorld* w = Find()) w->ResetTarget(*this);
  // ResetTarget clears this too, but it is not reached without a module.
  desiredVelocity_ = Vector3(0);
}

float NavMeshAgent::remainingDistance() const {
  NavWorld* w = Find();
  return w ? w->RemainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
  NavWorld* w = Find();
  return w ? w->AgentVelocity(*this) : Vector3(0);
}

Vector3 NavMeshAgent::nextPosition() const {
  NavWorld* w = Find();
  return w ? w->AgentPosition(*this) : position_;
}

void NavMeshAgent::SetNextPosition(const Vector3& p) {
  NavWorld* w = Find();
  if (!w) {
    position_ = p;
    return;
  }
  w->MoveAgent(*this, p);
  // Without a body, a transform the mover has just written is where the agent now is, not a placement.
  if (!body_) seenVersion_ = transform().worldVersion();
}

bool NavMeshAgent::Warp(const Vector3& p) {
  NavWorld* w = Find();
  return w && w->WarpAgent(*this, p);
}

}  // namespace engine
