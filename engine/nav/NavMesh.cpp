#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

NavWorld& World() { return Engine::Get().GetModule<NavWorld>(); }

// The box around a collider's volume, as 12 outward-facing triangles.
void AddBox(const WorldShape& s, std::vector<Vector3>& verts, std::vector<int>& idx) {
  Vector3 half = s.halfExtents;
  if (s.kind == ShapeKind::Sphere) half = Vector3(s.radius);
  if (s.kind == ShapeKind::Capsule) {
    half = Vector3(s.radius);
    half[s.axis] += s.halfHeight;
  }
  glm::mat3 r = glm::mat3_cast(s.rotation);
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign : {1, -1}) {
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      if (sign < 0) std::swap(ua, va);  // keeps cross(u, v) pointing out of the face
      Vector3 n(0), u(0), v(0);
      n[axis] = sign * half[axis];
      u[ua] = half[ua];
      v[va] = half[va];
      auto corner = [&](float a, float b) { return s.center + r * (n + u * a + v * b); };
      int base = static_cast<int>(verts.size());
      verts.push_back(corner(-1, -1));
      verts.push_back(corner(1, -1));
      verts.push_back(corner(1, 1));
      verts.push_back(corner(-1, 1));
      // Recast's normal is cross(v1 - v0, v2 - v0): this order makes it cross(u, v), outward.
      for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
  }
}

}  // namespace

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance, int) {
  return World().SamplePosition(sourcePosition, maxDistance, hit);
}

const NavMeshTriangulation& NavMesh::CalculateTriangulation() { return World().triangulation(); }

bool NavMesh::BuildFromColliders(GameObject& root, const NavMeshBuildSettings& settings) {
  std::vector<Vector3> verts;
  std::vector<int> idx;
  for (Collider* c : root.GetComponentsInChildren<Collider>()) {
    if (!c->enabled() || c->isTrigger() || !(settings.layerMask & LayerMask::Of(c->gameObject().layer))) continue;
    if (c->GetComponentInParent<Rigidbody>()) continue;  // moves: not static geometry
    AddBox(c->worldShape(), verts, idx);
  }
  return Build(verts, idx, settings);
}

bool NavMesh::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                    const NavMeshBuildSettings& settings) {
  return World().Build(vertices, indices, settings);
}

void NavMesh::Clear() { World().Clear(); }
bool NavMesh::hasMesh() { return World().hasMesh(); }

}  // namespace engine
