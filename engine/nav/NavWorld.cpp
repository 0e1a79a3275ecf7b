/*
 * Bakes triangles into a Detour navigation mesh through Recast and steers registered agents over
 * it with a Detour crowd. Build replaces mesh, query and crowd as a set and lets waiting agents
 * join; Clear drops all three and returns agents to their stored positions. PreFixedStep first
 * picks up placements made by game code, then updates the crowd, then writes the results to
 * transforms and bodies. The link between both sides is crowdIndex_: while it is negative the
 * agent is not simulated and position_ stands in for the crowd's position.
 */
#include "engine/nav/NavWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// The crowd's slots are fixed at init. An agent that finds no free slot stays registered with
// crowdIndex_ at -1.
constexpr int kMaxAgents = 128;
constexpr float kMaxAgentRadius = 2.0f;
constexpr unsigned short kWalkFlag = 1;

struct MeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
  void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// Recast's intermediate products, freed on every exit path of a bake.
struct BakeScratch {
  rcHeightfield* hf = nullptr;
  rcCompactHeightfield* chf = nullptr;
  rcContourSet* cset = nullptr;
  rcPolyMesh* pmesh = nullptr;
  rcPolyMeshDetail* dmesh = nullptr;
  ~BakeScratch() {
    rcFreeHeightField(hf);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(cset);
    rcFreePolyMesh(pmesh);
    rcFreePolyMeshDetail(dmesh);
  }
};

}  // namespace

// Members are destroyed in reverse order, so the crowd and the query go before the mesh they point
// into. Clear resets them in the same order.
struct NavWorld::Impl {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query;
  std::unique_ptr<dtCrowd, MeshDeleter> crowd;
  dtQueryFilter filter;
  std::vector<float> savedPositions;
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}

// Agents may outlive the module, so none may keep an index into a crowd that is gone.
NavWorld::~NavWorld() {
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->registered_ = false;
  }
}

bool NavWorld::hasMesh() const { return impl_->mesh != nullptr; }

void NavWorld::Clear() {
  for (NavMeshAgent* a : agents_) {
    // AgentPosition reads the crowd, so positions are saved before the crowd is reset; the next
    // bake joins the agents at these points.
    if (a->crowdIndex_ >= 0) a->position_ = AgentPosition(*a);
    a->crowdIndex_ = -1;
  }
  impl_->crowd.reset();
  impl_->query.reset();
  impl_->mesh.reset();
  triangulation_ = {};
}

void NavWorld::BeforeSceneUnload() { Clear(); }

bool NavWorld::Build(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                     const NavMeshBuildSettings& s) {
  // The old mesh goes first, so a bake that fails at any later point leaves no mesh at all, while
  // settings_ still holds the new values.
  Clear();
  settings_ = s;
  int nverts = static_cast<int>(vertices.size());
  // One or two indices left over after the last full triangle are not baked, but the range check
  // below still covers them.
  int ntris = static_cast<int>(indices.size() / 3);
  if (nverts < 3 || ntris < 1) return false;
  for (int i : indices) {
    if (i < 0 || i >= nverts) {
      Debug::LogError("NavMesh bake: triangle index out of range");
      return false;
    }
  }
  std::vector<float> verts(vertices.size() * 3);
  for (size_t i = 0; i < vertices.size(); ++i) {
    verts[i * 3] = vertices[i].x;
    verts[i * 3 + 1] = vertices[i].y;
    verts[i * 3 + 2] = vertices[i].z;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Sizes become cell counts. Height and radius round up and climb rounds down, so rounding does
  // not admit a space too tight or a step too high: with cells 0.2 high, a height of 1.9 gives 10
  // cells and a climb of 0.5 gives 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = static_cast<int>(s.minRegionArea);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea);
  // Detour polygons hold at most six vertices.
  cfg.maxVertsPerPoly = 6;
  // A distance under 0.9 cells becomes 0, which turns off the sampling of heights inside polygons.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  BakeScratch b;
  b.hf = rcAllocHeightfield();
  if (!b.hf || !rcCreateHeightfield(&ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  // Triangles start as area 0, not walkable, and the marking pass raises only those within the
  // slope limit. Steep ones are still rasterized, so they act as obstacles.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nverts, indices.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, indices.data(), areas.data(), ntris, *b.hf, cfg.walkableClimb))
    return false;
  // This pass can make spans walkable again, so it runs before the two that take walkability away;
  // run later, it could restore a ledge they had rejected.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);
  b.chf = rcAllocCompactHeightfield();
  if (!b.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf)) return false;
  // Shrinking the area by the agent's radius lets the rest treat the agent as a point: its centre
  // may reach the mesh border without the body entering a wall.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return false;
  if (!rcBuildDistanceField(&ctx, *b.chf)) return false;
  if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;
  b.cset = rcAllocContourSet();
  if (!b.cset || !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset)) return false;
  b.pmesh = rcAllocPolyMesh();
  if (!b.pmesh || !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return false;
  b.dmesh = rcAllocPolyMeshDetail();
  if (!b.dmesh || !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh))
    return false;
  // Input without usable ground, such as only steep triangles, passes every step above and ends
  // here.
  if (b.pmesh->npolys == 0) return false;
  // Queries reject polygons without flags.
  for (int i = 0; i < b.pmesh->npolys; ++i) {
    // The flag is derived from the area, so it must be set before the next line overwrites that
    // area with 0.
    b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    if (b.pmesh->areas[i] == RC_WALKABLE_AREA) b.pmesh->areas[i] = 0;
  }

  dtNavMeshCreateParams p{};
  p.verts = b.pmesh->verts;
  p.vertCount = b.pmesh->nverts;
  p.polys = b.pmesh->polys;
  p.polyAreas = b.pmesh->areas;
  p.polyFlags = b.pmesh->flags;
  p.polyCount = b.pmesh->npolys;
  p.nvp = b.pmesh->nvp;
  p.detailMeshes = b.dmesh->meshes;
  p.detailVerts = b.dmesh->verts;
  p.detailVertsCount = b.dmesh->nverts;
  p.detailTris = b.dmesh->tris;
  p.detailTriCount = b.dmesh->ntris;
  // Detour takes these three in world units, not in the cell counts used for cfg.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, b.pmesh->bmin);
  rcVcopy(p.bmax, b.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return false;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  // With DT_TILE_FREE_DATA a successful init makes the mesh the owner of data.
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    if (!mesh) dtFree(data);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, MeshDeleter> query(dtAllocNavMeshQuery());
  std::unique_ptr<dtCrowd, MeshDeleter> crowd(dtAllocCrowd());
  if (!query || dtStatusFailed(query->init(mesh.get(), 2048))) return false;
  if (!crowd || !crowd->init(kMaxAgents, kMaxAgentRadius, mesh.get())) return false;
  // The members are set only once all three objects are ready, so hasMesh implies a query and a
  // crowd. Moving the pointers leaves the mesh at the same address, so the links to it stay valid.
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->crowd = std::move(crowd);

  // Triangles of the detail meshes.
  const dtNavMesh& m = *impl_->mesh;
  // A mesh initialised from a single data block has one tile, at index 0.
  const dtMeshTile* tile = m.getTile(0);
  for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    const dtPolyDetail& pd = tile->detailMeshes[i];
    for (int j = 0; j < pd.triCount; ++j) {
      // Each detail triangle takes four bytes: three vertex numbers and edge flags. Numbers below
      // vertCount name the polygon's own corners, the others its extra detail vertices; in a
      // polygon with 5 corners, number 6 is detailVerts entry vertBase + 1.
      const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
      for (int k = 0; k < 3; ++k) {
        const float* v = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                               : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
        // Vertices are not shared between triangles, so the indices simply run 0, 1, 2 and on.
        triangulation_.indices.push_back(static_cast<int>(triangulation_.vertices.size()));
        triangulation_.vertices.emplace_back(v[0], v[1], v[2]);
      }
    }
  }

  // Agents that were waiting for a mesh join now, where their objects stand.
  for (NavMeshAgent* a : agents_) JoinCrowd(*a, a->position_);
  return true;
}

bool NavWorld::SamplePosition(const Vector3& p, float maxDistance, NavMeshHit& hit) const {
  hit = {};
  // Written as a negated comparison so that a NaN distance is refused as well.
  if (!impl_->query || !(maxDistance > 0)) return false;
  float ext[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  // The search also succeeds when the box holds no polygon; a zero ref is what tells that case.
  if (dtStatusFailed(impl_->query->findNearestPoly(&p.x, ext, &impl_->filter, &ref, nearest)) || !ref) return false;
  Vector3 q(nearest[0], nearest[1], nearest[2]);
  float d = glm::distance(p, q);
  // The search area is a box, whose corners lie beyond maxDistance: with 4, a point offset by (3,
  // 3, 3) is inside the box but about 5.2 away.
  if (d > maxDistance) return false;
  hit.position = q;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool NavWorld::Nearest(const Vector3& p, Vector3& out, uint32_t& ref) const {
  if (!impl_->query) return false;
  // Small boxes come first because they touch few polygons. Ground 10 units straight below is
  // missed at 1 and 4 and found at 16. When all fail, out and ref are left untouched.
  for (float e : {1.0f, 4.0f, 16.0f, 64.0f, 256.0f}) {
    float ext[3] = {e, e, e};
    dtPolyRef r = 0;
    float nearest[3];
    if (dtStatusSucceed(impl_->query->findNearestPoly(&p.x, ext, &impl_->filter, &r, nearest)) && r) {
      out = Vector3(nearest[0], nearest[1], nearest[2]);
      ref = r;
      return true;
    }
  }
  return false;
}

// --- agents ------------------------------------------------------------------------------------

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
  dtCrowdAgentParams p{};
  p.radius = a.radius();
  p.height = a.height();
  p.maxSpeed = a.speed();
  // Without position updates nothing may integrate the agent's velocity.
  p.maxAcceleration = a.updatePosition() ? a.acceleration() : 0.0f;
  // Both ranges grow with the radius: the default 0.5 gives 6 and 15.
  p.collisionQueryRange = a.radius() * 12.0f;
  p.pathOptimizationRange = a.radius() * 30.0f;
  // Neither obstacle avoidance nor separation is switched on here, so the type and weight below
  // have no effect on steering.
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = 0;
  p.separationWeight = 0;
  return p;
}
}  // namespace

void NavWorld::AddAgent(NavMeshAgent& a) {
  // Keeps each agent in the list once, however often it is added.
  if (a.registered_) return;
  a.registered_ = true;
  // The body is looked up only at registration; one added afterwards is picked up when the agent
  // is next disabled and enabled.
  a.body_ = a.GetComponent<Rigidbody>();
  agents_.push_back(&a);
  a.position_ = a.transform().position();
  if (impl_->crowd) JoinCrowd(a, a.position_);
  // Marks the present transform as known, so the next step does not treat it as a placement.
  RecordSeen(a);
}

void NavWorld::RemoveAgent(NavMeshAgent& a) {
  if (!a.registered_) return;
  // Must come before LeaveCrowd, which clears the index that AgentPosition needs.
  if (a.crowdIndex_ >= 0) a.position_ = AgentPosition(a);
  LeaveCrowd(a);
  a.registered_ = false;
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &a), agents_.end());
}

void NavWorld::JoinCrowd(NavMeshAgent& a, const Vector3& at) {
  // Giving up the old slot first means an agent never holds two. It also means that a failed join,
  // for lack of mesh nearby or of a free slot, leaves the agent outside the crowd.
  LeaveCrowd(a);
  Vector3 p;
  uint32_t ref = 0;
  if (!impl_->crowd || !Nearest(at, p, ref)) return;
  dtCrowdAgentParams params = ParamsOf(a);
  int idx = impl_->crowd->addAgent(&p.x, &params);
  if (idx < 0) {
    Debug::LogWarning("NavMeshAgent: the crowd is full");
    return;
  }
  a.crowdIndex_ = idx;
  if (a.hasDestination_) {
    // The goal was projected on the mesh that may have been replaced since.
    Vector3 goal;
    uint32_t goalRef = 0;
    if (Nearest(a.destination_, goal, goalRef)) {
      a.destination_ = goal;
      a.destinationRef_ = goalRef;
      impl_->crowd->requestMoveTarget(idx, goalRef, &goal.x);
    }
  }
}

void NavWorld::LeaveCrowd(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
  a.crowdIndex_ = -1;
}

// Takes the transform version and the body's teleport stamp as the baseline for the placement test
// in PreFixedStep. It has to follow every write the module itself makes to the transform.
void NavWorld::RecordSeen(NavMeshAgent& a) {
  a.seenVersion_ = a.transform().worldVersion();
  if (Rigidbody* rb = a.body_.get()) a.seenTeleport_ = rb->teleportStamp();
}

void NavWorld::ApplyParams(NavMeshAgent& a) {
  if (a.crowdIndex_ < 0) return;
  dtCrowdAgentParams params = ParamsOf(a);
  impl_->crowd->updateAgentParameters(a.crowdIndex_, &params);
}

void NavWorld::RequestTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0) impl_->crowd->requestMoveTarget(a.crowdIndex_, a.destinationRef_, &a.destination_.x);
}

void NavWorld::ResetTarget(NavMeshAgent& a) {
  if (a.crowdIndex_ >= 0) impl_->crowd->resetMoveTarget(a.crowdIndex_);
  a.desiredVelocity_ = Vector3(0);
}

void NavWorld::MoveAgent(NavMeshAgent& a, const Vector3& p) {
  if (a.crowdIndex_ < 0) {
    a.position_ = p;
    return;
  }
  dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
  // Only a walking agent has a corridor to move along; in other states the call is ignored.
  if (!ag || !ag->active || ag->state != DT_CROWDAGENT_STATE_WALKING) return;
  // The move slides along the surface and stops at the mesh border, so the position copied back is
  // the corridor's and may differ from p.
  ag->corridor.movePosition(&p.x, impl_->query.get(), &impl_->filter);
  dtVcopy(ag->npos, ag->corridor.getPos());
}

bool NavWorld::WarpAgent(NavMeshAgent& a, const Vector3& p) {
  // Stored even if the join fails: it is then the reported position, and the place where the agent
  // joins after the next bake.
  a.position_ = p;
  if (!impl_->crowd) return false;
  JoinCrowd(a, p);
  return a.crowdIndex_ >= 0;
}

Vector3 NavWorld::AgentPosition(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0 || !impl_->crowd) return a.position_;
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  return Vector3(ag->npos[0], ag->npos[1], ag->npos[2]);
}

Vector3 NavWorld::AgentVelocity(const NavMeshAgent& a) const {
  if (a.crowdIndex_ < 0 || !impl_->crowd) return Vector3(0);
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  return Vector3(ag->vel[0], ag->vel[1], ag->vel[2]);
}

float NavWorld::RemainingDistance(const NavMeshAgent& a) const {
  if (!a.hasDestination_) return 0;
  Vector3 at = AgentPosition(a);
  if (a.crowdIndex_ < 0) return glm::distance(at, a.destination_);
  const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
  float d = 0;
  Vector3 prev = at;
  bool reachedEnd = false;
  // Adds up the path through the corners the crowd knows, which may cover only its beginning; the
  // rest is taken as a straight line to the goal. From (0,0,0) through (3,0,0) and (3,0,4) to a
  // goal at (3,0,10), this gives 3 + 4 + 6 = 13. With no corners it is just the straight distance.
  for (int i = 0; i < ag->ncorners; ++i) {
    Vector3 c(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
    d += glm::distance(prev, c);
    prev = c;
    // Overwritten on each pass, so after the loop it tells whether the last corner is the end of
    // the path.
    reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  if (!reachedEnd) d += glm::distance(prev, a.destination_);
  return d;
}

void NavWorld::PreFixedStep(float dt) {
  if (agents_.empty()) return;
  // Placements by game code reach the bodies first, so they can be told from the body's motion.
  auto* physics = Engine::Get().FindModule<PhysicsWorld>();
  if (physics) physics->SyncTransforms();
  for (NavMeshAgent* a : agents_) {
    Transform& t = a->transform();
    Rigidbody* rb = a->body_.get();
    // A body in the world also changes the transform by its own motion, so there only the teleport
    // stamp shows a placement. Without one, any new version counts.
    bool placed = (rb && rb->inWorld()) ? rb->teleportStamp() != a->seenTeleport_ : t.worldVersion() != a->seenVersion_;
    if (placed) WarpAgent(*a, t.position());
    RecordSeen(*a);
  }
  // Placements are handled before this exit because WarpAgent records them for a later bake even
  // without a crowd.
  if (!impl_->crowd) return;
  auto& saved = impl_->savedPositions;
  // Indexed by place in agents_, not by crowd slot. Entries of agents outside the crowd stay zero
  // and are not read.
  saved.assign(agents_.size() * 3, 0.0f);
  for (size_t i = 0; i < agents_.size(); ++i) {
    if (agents_[i]->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = impl_->crowd->getAgent(agents_[i]->crowdIndex_);
    dtVcopy(&saved[i * 3], ag->npos);
  }
  impl_->crowd->update(dt, nullptr);
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& a = *agents_[i];
    if (a.crowdIndex_ < 0) {
      a.desiredVelocity_ = Vector3(0);
      continue;
    }
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    if (!a.updatePosition_) {
      // Neighbour separation may still have nudged it; the agent stays where it was put.
      if (!dtVequal(ag->npos, &saved[i * 3])) {
        ag->corridor.movePosition(&saved[i * 3], impl_->query.get(), &impl_->filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
      }
      // Clears the velocity so that none carries over into the next update or shows up in
      // velocity().
      dtVset(ag->vel, 0, 0, 0);
    }
    Vector3 pos(ag->npos[0], ag->npos[1], ag->npos[2]);
    // nvel is the velocity that steering asks for, before the acceleration limit; vel, used for
    // the rotation below, is the actual one.
    Vector3 v(ag->nvel[0], ag->nvel[1], ag->nvel[2]);
    if (!a.hasDestination_ || a.isStopped_ || glm::distance(pos, a.destination_) <= a.arrivalRadius()) v = Vector3(0);
    a.desiredVelocity_ = v;
    if (a.updatePosition_) {
      a.transform().SetPosition(pos);
      if (a.updateRotation_) {
        // Only the horizontal part turns the agent, so slopes do not tilt it. When nearly still it
        // has no usable direction and keeps its last rotation.
        Vector3 flat(ag->vel[0], 0, ag->vel[2]);
        if (glm::length(flat) > 1e-3f) a.transform().SetRotation(math::LookRotation(flat));
      }
      // The body follows now, so the agent's own move is not taken for a placement next step;
      // the agent owns its motion, so no velocity (gravity's above all) builds up between steps.
      if (Rigidbody* rb = a.body_.get(); rb && physics) {
        physics->SyncBody(*rb);
        if (!rb->isKinematic()) rb->SetVelocity(Vector3(0));
      }
      // SetPosition changed the transform's version. Without this, an agent with no body would be
      // warped on every step and lose its velocity each time.
      RecordSeen(a);
    }
  }
}

}  // namespace engine
