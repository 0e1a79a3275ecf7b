#pragma once
// The engine module behind NavMesh and NavMeshAgent: the Detour mesh, its query and the crowd.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavWorld : public Module {
 public:
  NavWorld();
  ~NavWorld() override;

  void PreFixedStep(float dt) override;
  void BeforeSceneUnload() override;

  bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const NavMeshBuildSettings& s);
  void Clear();
  bool hasMesh() const;
  const NavMeshBuildSettings& settings() const { return settings_; }

  bool SamplePosition(const Vector3& p, float maxDistance, NavMeshHit& hit) const;
  // Nearest point of the mesh, searching ever wider boxes; false without a mesh or a point.
  bool Nearest(const Vector3& p, Vector3& out, uint32_t& ref) const;
  const NavMeshTriangulation& triangulation() const { return triangulation_; }

  // Agent side.
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  void ApplyParams(NavMeshAgent& a);
  void RequestTarget(NavMeshAgent& a);
  void ResetTarget(NavMeshAgent& a);
  void MoveAgent(NavMeshAgent& a, const Vector3& p);
  bool WarpAgent(NavMeshAgent& a, const Vector3& p);
  Vector3 AgentPosition(const NavMeshAgent& a) const;
  Vector3 AgentVelocity(const NavMeshAgent& a) const;
  float RemainingDistance(const NavMeshAgent& a) const;
  size_t agentCount() const { return agents_.size(); }

  struct Impl;

 private:
  void JoinCrowd(NavMeshAgent& a, const Vector3& at);
  void LeaveCrowd(NavMeshAgent& a);
  void RecordSeen(NavMeshAgent& a);

  std::unique_ptr<Impl> impl_;
  NavMeshBuildSettings settings_;
  NavMeshTriangulation triangulation_;
  std::vector<NavMeshAgent*> agents_;  // order of joining
};

}  // namespace engine
