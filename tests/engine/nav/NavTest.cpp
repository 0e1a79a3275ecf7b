#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "support/TestWorld.h"

namespace {
using namespace engine;

// The bot mover's rule: move the body at its own speed along the desired velocity, then tell the
// agent where the body is.
class Mover : public Component {
 public:
  NavMeshAgent* agent = nullptr;
  Rigidbody* rb = nullptr;
  float moveSpeed = 5;
  bool held = false;  // a hit or a locked door
  int movingSteps = 0;
  void FixedUpdate() override {
    Vector3 v = agent->desiredVelocity();
    float s = glm::length(v);
    if (s <= 0.01f || held) return;
    ++movingSteps;
    rb->MovePosition(rb->position() + v / s * moveSpeed * Time::fixedDeltaTime());
    agent->SetNextPosition(rb->position());
  }
};

// The mesh surface lies within a cell height of the floor, so positions compare on the ground plane.
float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector3(a.x - b.x, 0, a.z - b.z)); }

GameObject* StaticBox(const char* name, Vector3 centre, Vector3 size, Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetPosition(centre);
  go->AddComponent<BoxCollider>()->SetSize(size);
  return go;
}

// A 20 x 20 floor (top at y = 0) with a wall across the middle, open only at x > 6.
GameObject* BuildMap() {
  GameObject* root = GameObject::Create("map");
  StaticBox("floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), &root->transform())->layer = Layers::Floor;
  StaticBox("wall", Vector3(-2, 1, 0), Vector3(16, 2, 1), &root->transform())->layer = Layers::Wall;
  return root;
}

struct Bot {
  GameObject* go;
  Rigidbody* rb;
  NavMeshAgent* agent;
  Mover* mover;
};

Bot MakeBot(const Vector3& at) {
  GameObject* go = GameObject::Create("bot");
  go->transform().SetPosition(at);
  go->layer = Layers::Character;
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  auto* cap = go->AddComponent<CapsuleCollider>();
  cap->SetCenter(Vector3(0, 1, 0));
  auto* agent = go->AddComponent<NavMeshAgent>();
  agent->SetUpdatePosition(false);
  agent->SetUpdateRotation(false);
  agent->SetSpeed(5);
  auto* mover = go->AddComponent<Mover>();
  mover->agent = agent;
  mover->rb = rb;
  return {go, rb, agent, mover};
}

class NavTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(NavMesh::BuildFromColliders(*BuildMap()));
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.engine().Frame(Time::fixedDeltaTime());
  }
};

TEST_F(NavTest, AgentWalksAroundTheWallAndStopsAtItsGoal) {
  Bot bot = MakeBot(Vector3(-5, 0, -5));
  Steps(5);
  const Vector3 goal(-5, 0, 5);
  ASSERT_TRUE(bot.agent->SetDestination(goal));
  bool crossedWall = false;
  int steps = 0;
  while (steps < 600 && glm::length(bot.agent->desiredVelocity()) > 0.01f || steps < 2) {
    Steps(1);
    ++steps;
    Vector3 p = bot.rb->position();
    if (p.x < 5.5f && std::abs(p.z) < 0.5f + 0.4f) crossedWall = true;
  }
  EXPECT_FALSE(crossedWall) << "walked through the wall";
  Vector3 end = bot.rb->position();
  EXPECT_LT(glm::length(Vector3(end.x - goal.x, 0, end.z - goal.z)), bot.agent->arrivalRadius() + 0.05f);
  EXPECT_LE(glm::length(bot.agent->desiredVelocity()), 0.01f);
  // Around the wall's end at x = 6 is at least 2 * sqrt(11^2 + 5^2) long.
  EXPECT_GT(bot.mover->movingSteps * 5 * 0.02f, 2 * std::sqrt(11.f * 11 + 5 * 5) - 0.5f);
  // Settled: further steps move nothing.
  Vector3 before = bot.rb->position();
  Steps(20);
  EXPECT_LT(glm::distance(bot.rb->position(), before), 0.02f);
}

TEST_F(NavTest, AnAgentThatMovesItsBodyKeepsItOnTheFloorWithoutBuildingUpVelocity) {
  GameObject* go = GameObject::Create("walker");
  go->transform().SetPosition(Vector3(-5, 0, -5));
  auto* rb = go->AddComponent<Rigidbody>();  // dynamic, with gravity
  rb->SetFreezeRotation(true);
  go->AddComponent<CapsuleCollider>()->SetCenter(Vector3(0, 1, 0));
  auto* agent = go->AddComponent<NavMeshAgent>();  // moves the object itself
  Steps(5 * 50);
  EXPECT_NEAR(rb->position().y, agent->nextPosition().y, 0.05f) << "stands where the agent put it";
  EXPECT_LT(glm::length(rb->velocity()), 0.5f) << "no fall building up under the agent";
  ASSERT_TRUE(agent->SetDestination(Vector3(-5, 0, 5)));
  Steps(10 * 50);
  EXPECT_LT(Flat(rb->position(), Vector3(-5, 0, 5)), 0.3f);
  EXPECT_GT(rb->position().y, -0.2f);
}

TEST_F(NavTest, HeldBodyKeepsAgentAndPathUntilReleased) {
  Bot bot = MakeBot(Vector3(-5, 0, -5));
  Steps(2);
  ASSERT_TRUE(bot.agent->SetDestination(Vector3(-5, 0, 5)));
  Steps(30);
  bot.mover->held = true;
  Steps(1);
  Vector3 agentAt = bot.agent->nextPosition();
  Vector3 heading = bot.agent->desiredVelocity();
  Steps(50);
  // The crowd never moves the agent by itself, and the plan waits with the body.
  EXPECT_LT(glm::distance(bot.agent->nextPosition(), agentAt), 1e-4f);
  EXPECT_GT(glm::length(bot.agent->desiredVelocity()), 0.01f);
  EXPECT_GT(glm::dot(glm::normalize(bot.agent->desiredVelocity()), glm::normalize(heading)), 0.99f);
  bot.mover->held = false;
  Steps(400);
  EXPECT_LT(glm::distance(bot.rb->position(), Vector3(-5, 0, 5)), 0.3f);
}

TEST_F(NavTest, PlacingTheBodyWarpsTheAgentAndKeepsItsDestination) {
  Bot bot = MakeBot(Vector3(-5, 0, -5));
  Steps(2);
  ASSERT_TRUE(bot.agent->SetDestination(Vector3(-5, 0, 5)));
  Steps(10);
  // The body's own motion: the agent follows only through SetNextPosition, a step behind.
  EXPECT_LT(Flat(bot.agent->nextPosition(), bot.rb->position()), 5 * 0.02f + 1e-3f);

  bot.go->transform().SetPosition(Vector3(8, 0, 8));  // placed at a start point by game code
  Steps(1);
  EXPECT_LT(Flat(bot.agent->nextPosition(), Vector3(8, 0, 8)), 5 * 0.02f + 1e-3f);
  EXPECT_TRUE(bot.agent->hasPath());
  EXPECT_LT(Flat(bot.agent->destination(), Vector3(-5, 0, 5)), 0.05f);
  Steps(300);
  EXPECT_LT(glm::distance(bot.rb->position(), Vector3(-5, 0, 5)), 0.3f);
}

TEST_F(NavTest, DestinationOffTheMeshGoesToTheNearestPointOnIt) {
  Bot bot = MakeBot(Vector3(5, 0, 5));
  Steps(1);
  ASSERT_TRUE(bot.agent->SetDestination(Vector3(0, 3, 40)));
  // The walkable area ends about an agent radius (0.5, rounded up to whole 0.2 cells) inside
  // the floor's edge at z = 10.
  EXPECT_NEAR(bot.agent->destination().z, 9.3f, 0.2f);
  EXPECT_NEAR(bot.agent->destination().y, 0.0f, 0.2f);
}

TEST_F(NavTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  struct Case {
    Vector3 from;
    float maxDistance;
    bool found;
  };
  const Case cases[] = {
      {Vector3(3, 1, 3), 2.0f, true},
      {Vector3(3, 1, 3), 0.5f, false},  // the surface is a metre below
      {Vector3(0, 0, 30), 5.0f, false},
      {Vector3(-2, 0, 0), 1.5f, true},  // on the wall's footprint: the nearest point beside it
      {Vector3(-2, 0, 0), 0.9f, false},
  };
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(NavMesh::SamplePosition(c.from, hit, c.maxDistance), c.found) << c.from.x << "," << c.from.z;
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_LE(hit.distance, c.maxDistance);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_FALSE(std::abs(hit.position.z) < 0.5f && hit.position.x < 5.5f) << "inside the wall";
  }
}

TEST_F(NavTest, TriangulationCoversTheFloorButNotTheWall) {
  const NavMeshTriangulation& tri = NavMesh::CalculateTriangulation();
  ASSERT_GE(tri.indices.size(), 3u);
  ASSERT_EQ(tri.indices.size() % 3, 0u);
  float area = 0;
  for (size_t i = 0; i < tri.indices.size(); i += 3) {
    Vector3 a = tri.vertices[tri.indices[i]], b = tri.vertices[tri.indices[i + 1]], c = tri.vertices[tri.indices[i + 2]];
    Vector3 centroid = (a + b + c) / 3.0f;
    EXPECT_NEAR(centroid.y, 0.0f, 0.2f);
    EXPECT_FALSE(std::abs(centroid.z) < 0.5f && centroid.x < 5.5f) << "triangle on the wall";
    area += 0.5f * glm::length(glm::cross(b - a, c - a));
  }
  // 19 x 19 after erosion, less the wall's eroded footprint of about 14.5 x 2.
  EXPECT_GT(area, 300.0f);
  EXPECT_LT(area, 361.0f);
}

TEST(NavBake, MeshIsReadyBeforeAnyComponentOfTheMapRuns) {
  testing_support::TestWorld w;
  struct Probe : Component {
    bool sawMesh = false;
    void Awake() override {
      NavMeshHit hit;
      sawMesh = NavMesh::SamplePosition(Vector3(0, 0, 5), hit, 1.0f);
    }
  };
  GameObject* map = Instantiate([](Transform*) {
    GameObject* root = BuildMap();
    root->AddComponent<Probe>();
    NavMesh::BuildFromColliders(*root);
    return root;
  });
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(map->GetComponent<Probe>()->sawMesh);
}

std::vector<float> WalkTwice() {
  testing_support::TestWorld w(3);
  GameObject* map = BuildMap();
  NavMesh::BuildFromColliders(*map);
  Bot a = MakeBot(Vector3(-5, 0, -5));
  Bot b = MakeBot(Vector3(-4, 0, -6));
  w.engine().Frame(0.02);
  a.agent->SetDestination(Vector3(-5, 0, 5));
  b.agent->SetDestination(Vector3(-6, 0, 6));
  for (int i = 0; i < 150; ++i) w.engine().Frame(0.02);
  Vector3 pa = a.rb->position(), pb = b.rb->position(), na = a.agent->nextPosition();
  return {pa.x, pa.y, pa.z, pb.x, pb.y, pb.z, na.x, na.y, na.z};
}

TEST(NavDeterminism, TwoIdenticalRunsGiveIdenticalPositions) {
  std::vector<float> first = WalkTwice(), second = WalkTwice();
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
