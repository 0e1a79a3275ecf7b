/*
 * Builds the primitive shapes as indexed triangles, with six floats per vertex: position, then
 * normal. Cube and plane are written out corner by corner; sphere, capsule and cylinder are
 * profiles that Lathe turns around y. The helpers append to the mesh they are given, so one shape
 * can be made of several pieces.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace engine {

namespace {

void Vert(MeshData& m, Vector3 p, Vector3 n) {
  m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

uint32_t Count(const MeshData& m) { return static_cast<uint32_t>(m.vertices.size() / 6); }

void Cube(MeshData& m) {
  const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (auto n : normals) {
    // u must not be parallel to n, or the cross product below would be zero and the face would
    // collapse.
    Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 v = glm::cross(n, u);
    // Taken before the corners are added, so it is the index of this face's first one. Faces share
    // no vertices, as each needs its own normal: 24 in all.
    uint32_t b = Count(m);
    for (auto [su, sv] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) Vert(m, (n + u * float(su) + v * float(sv)) * 0.5f, n);
    m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
}

// A surface of revolution around y from a profile of (radius, y, normal radial, normal y).
void Lathe(MeshData& m, const std::vector<Vector4>& profile, int slices) {
  uint32_t base = Count(m);
  for (auto& p : profile) {
    // The last point repeats the first angle, so s + 1 below needs no wraparound at the seam.
    for (int s = 0; s <= slices; ++s) {
      float a = 2.f * float(M_PI) * s / slices;
      float c = std::cos(a), sn = std::sin(a);
      Vert(m, {p.x * c, p.y, p.x * sn}, math::Normalized({p.z * c, p.w, p.z * sn}));
    }
  }
  uint32_t ring = slices + 1;
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t s = 0; s < uint32_t(slices); ++s) {
      // b is the same slice one ring further along the profile. With 24 slices a ring has 25
      // points, so r = 1, s = 3 gives a = base + 28 and b = base + 53. Reversing a profile would
      // flip its triangles.
      uint32_t a = base + r * ring + s, b = a + ring;
      m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
}

std::vector<Vector4> Hemisphere(float cy, float r, bool top, int stacks) {
  std::vector<Vector4> out;
  for (int i = 0; i <= stacks; ++i) {
    float t = float(i) / stacks * float(M_PI) * 0.5f;
    // Both halves run upwards: the bottom from -90 to 0 degrees, the top from 0 to 90.
    float ang = top ? t : -float(M_PI) * 0.5f + t;
    float c = std::cos(ang), s = std::sin(ang);
    out.push_back({r * c, cy + r * s, c, s});
  }
  return out;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type, bool coarse) {
  MeshData m;
  const int kSlices = coarse ? 10 : 24;
  const int sphereStacks = coarse ? 6 : 16;
  const int capStacks = coarse ? 3 : 8;
  switch (type) {
    case PrimitiveType::Cube: Cube(m); break;
    case PrimitiveType::Plane: {
      for (auto [x, z] : {std::pair{-5.f, -5.f}, {5.f, -5.f}, {5.f, 5.f}, {-5.f, 5.f}}) Vert(m, {x, 0, z}, {0, 1, 0});
      m.indices = {0, 1, 2, 0, 2, 3};
      break;
    }
    case PrimitiveType::Sphere: {
      std::vector<Vector4> prof;
      for (int i = 0; i <= sphereStacks; ++i) {
        float a = -float(M_PI) * 0.5f + float(M_PI) * i / sphereStacks;
        prof.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
      }
      Lathe(m, prof, kSlices);
      break;
    }
    case PrimitiveType::Capsule: {
      auto bottom = Hemisphere(-0.5f, 0.5f, false, capStacks);
      auto top = Hemisphere(0.5f, 0.5f, true, capStacks);
      // Bottom first: its last point (y -0.5) and the top's first (y 0.5) both have radius 0.5 and
      // a level normal, so Lathe joins them into the straight wall.
      std::vector<Vector4> prof(bottom.begin(), bottom.end());
      prof.insert(prof.end(), top.begin(), top.end());
      Lathe(m, prof, kSlices);
      break;
    }
    case PrimitiveType::Cylinder: {
      // Three separate pieces, so the rim has its points twice, with cap and side normals, and the
      // edge stays sharp.
      Lathe(m, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}}, kSlices);
      Lathe(m, {{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, kSlices);
      Lathe(m, {{0.5f, 1, 0, 1}, {0, 1, 0, 1}}, kSlices);
      break;
    }
  }
  return m;
}

}  // namespace engine
