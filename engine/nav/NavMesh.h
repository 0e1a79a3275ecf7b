#pragma once
// The navigation mesh of the loaded map: baked with Recast from static geometry, queried with
// Detour. Bake inside the map's template factory, before any component of the map runs.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Every bake parameter, in one place.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float minRegionArea = 4.0f;    // square cells; smaller islands are dropped
  float mergeRegionArea = 20.0f;
  float maxEdgeLength = 12.0f;   // world units
  float maxSimplificationError = 1.3f;
  float detailSampleDistance = 6.0f;  // cells
  float detailSampleMaxError = 1.0f;  // cell heights
  int layerMask = ~0;  // layers of the colliders that count as static geometry
};

struct NavMeshHit {
  Vector3 position{0};
  float distance = 0;
  bool hit = false;
};

// The mesh as triangles (for random points and the debug overlay).
struct NavMeshTriangulation {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
};

class NavMesh {
 public:
  static constexpr int AllAreas = -1;

  // Nearest point of the mesh within `maxDistance` of `sourcePosition`.
  static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask = AllAreas);
  // Empty when no mesh is baked.
  static const NavMeshTriangulation& CalculateTriangulation();

  // Bakes from the enabled, solid colliders without a body under `root` (active objects only).
  static bool BuildFromColliders(GameObject& root, const NavMeshBuildSettings& settings = {});
  // Bakes from triangles (counter-clockwise seen from their walkable side).
  static bool Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                    const NavMeshBuildSettings& settings = {});
  static void Clear();
  static bool hasMesh();
};

}  // namespace engine
