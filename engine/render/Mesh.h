#pragma once
// Triangle meshes of the primitives (positions and normals), built on the CPU.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct MeshData {
  std::vector<float> vertices;  // x y z nx ny nz
  std::vector<uint32_t> indices;
};

// `coarse` gives a version with fewer facets for shapes that cover few pixels on screen.
MeshData BuildPrimitive(PrimitiveType type, bool coarse = false);

}  // namespace engine
