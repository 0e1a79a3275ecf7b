// The map templates built from the shipped layouts: what later parts of the game rely on.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/nav/NavMesh.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/room/Room.h"
#include <set>
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// A pet stand-in: a dynamic body walking straight at its target each physics step.
class Walker : public engine::Component {
 public:
  Vector3 target{0};
  float speed = 20;
  // Moves toward the target by at most speed times the fixed time step, through the Rigidbody so
  // that colliders and triggers take part. It finds no way around obstacles: a wall on the
  // straight line stops it.
  void FixedUpdate() override {
    auto* body = GetComponent<engine::Rigidbody>();
    Vector3 p = transform().position();
    Vector3 d = target - p;
    // Height is ignored, so the body stays at its own level even when the target is the middle of
    // a raised trigger.
    d.y = 0;
    float len = engine::math::Magnitude(d);
    // Already there; this also keeps the division by len below away from zero.
    if (len < 1e-4f) return;
    // Taking the smaller value makes the last step end on the target and not beyond it.
    float step = std::min(len, speed * engine::Time::fixedDeltaTime());
    body->MovePosition(p + d / len * step);
  }
};

// Records which walkers entered an entrance.
class EntranceProbe : public engine::Component {
 public:
  // Grows over the whole test and is not cleared between pets, so a reader must look for its own
  // pet and not just for a non-empty list.
  std::vector<engine::Ref<GameObject>> arrived;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.CompareTag("Pet")) arrived.push_back(&other.gameObject());
  }
};

// Builds a fresh map for each test from the layout named by the parameter. The assets path has to
// be set before the layout is loaded, and the prefix before the map is built, since the managers
// read saved data during creation.
class MapTemplateTest : public testing_support::WorldTest, public testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    engine::Application::SetAssetsPath(PETHEIST_SOURCE_ASSETS);
    AntiCheatPref::prefix = "test_";
    layout = MapTemplateFactory::LoadLayout(GetParam());
    ASSERT_TRUE(layout);
    map = engine::Instantiate([&](Transform* parent) { return MapTemplateFactory::Build(*layout, parent); });
    ASSERT_TRUE(map);
  }
  void TearDown() override { AntiCheatPref::prefix = "anticheat_"; }

  Transform* Find(const std::string& path) const { return map->transform().Find(path); }
  // Takes the direct children of "Rooms", in order, so tests can match a room by index. Anything
  // else placed under that node would be counted as a room.
  std::vector<Transform*> Rooms() const {
    std::vector<Transform*> out;
    for (Transform* t : Find("Rooms")->children()) out.push_back(t);
    return out;
  }

  std::shared_ptr<MapLayout> layout;
  GameObject* map = nullptr;
};

TEST_P(MapTemplateTest, EveryRoomHoldsItsParts) {
  auto rooms = Rooms();
  ASSERT_EQ(rooms.size(), 8u);
  ASSERT_EQ(Find("Characters")->childCount(), 8);
  EXPECT_TRUE(Find("Characters/Player"));
  for (Transform* room : rooms) {
    for (const char* part : {"CharStartPos", "Entrance", "Volume", "Door", "Door/DoorwayTrigger", "LockKey", "LockKey/Key",
                             "NameLabel", "MultiplierLabel", "Slots"}) {
      EXPECT_TRUE(room->Find(part)) << room->gameObject().name << "/" << part;
    }
    EXPECT_EQ(room->Find("LockKey")->gameObject().tag, "LockKey");
    Transform* slots = room->Find("Slots");
    // The navigation test takes the slot at index 9, so it relies on at least ten being there.
    ASSERT_GE(slots->childCount(), 10);
    for (Transform* slot : slots->children()) {
      for (const char* part : {"PetParent", "ViewLock", "ViewUnlock", "CoinPad"}) {
        EXPECT_TRUE(slot->Find(part)) << slot->gameObject().name << "/" << part;
      }
      auto* pad = slot->Find("CoinPad")->gameObject().GetComponent<engine::BoxCollider>();
      ASSERT_TRUE(pad);
      EXPECT_TRUE(pad->isTrigger());
    }
    // The door itself stops nothing; the doorway trigger does the blocking.
    EXPECT_FALSE(room->Find("Door")->gameObject().GetComponent<engine::Collider>());
    EXPECT_TRUE(room->Find("Door/DoorwayTrigger")->gameObject().GetComponent<engine::Collider>()->isTrigger());
  }
  for (const char* part : {"Road/Start", "Road/Finish", "Road/DestroyPet", "MapObjects/WeaponArea",
                           "MapObjects/BoosterPads", "MapObjects/CoinBox", "MapObjects/PetRewardedSpot"}) {
    EXPECT_TRUE(Find(part)) << part;
  }
  EXPECT_GE(Find("MapObjects/BoosterPads")->childCount(), 1);
}

TEST_P(MapTemplateTest, NavigationMeshCoversTheRoadAndTheRooms) {
  ASSERT_TRUE(engine::NavMesh::hasMesh());
  std::vector<Vector3> points = {Find("Road/Start")->position(), Find("Road/Finish")->position()};
  for (Transform* room : Rooms()) {
    points.push_back(room->Find("CharStartPos")->position());
    Vector3 entrance = room->Find("Entrance")->position();
    entrance.y = room->Find("CharStartPos")->position().y;  // on the floor under the trigger
    points.push_back(entrance);
    points.push_back(room->Find("Slots")->GetChild(9)->position());
  }
  for (const Vector3& p : points) {
    engine::NavMeshHit hit;
    EXPECT_TRUE(engine::NavMesh::SamplePosition(p, hit, 1.5f)) << p.x << "," << p.y << "," << p.z;
  }
  // Walls cut the mesh: the nearest walkable point to a wall's foot keeps an agent's radius off it.
  Vector3 foot = Rooms()[0]->Find("WallBack")->position();
  foot.y = 0;
  engine::NavMeshHit hit;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(foot, hit, 3.f));
  // If the mesh ran on under the wall, the nearest point would be the foot itself, at distance 0.
  // Height is left out so that only the sideways gap counts.
  EXPECT_GT(engine::math::Distance({hit.position.x, 0, hit.position.z}, foot), 0.4f);
}

// Room and character must point at each other, and no room may have two owners: insert reports
// false in second when a room is already in the set. Only the character named Player gets a room
// with myRoom set.
TEST_P(MapTemplateTest, CharactersStartInsideDistinctRooms) {
  std::set<Room*> owned;
  for (Transform* t : Find("Characters")->children()) {
    auto* c = t->gameObject().GetComponent<CharacterBase>();
    ASSERT_TRUE(c) << t->gameObject().name;
    Room* room = c->room.get();
    ASSERT_TRUE(room) << t->gameObject().name;
    EXPECT_EQ(room->character.get(), c);
    EXPECT_TRUE(owned.insert(room).second) << t->gameObject().name;
    Vector3 at = c->transform().position();
    Vector3 start = room->transform().Find("CharStartPos")->position();
    // Compared on the ground plane only, since a character's origin may sit at another height than
    // the marker.
    EXPECT_LT(engine::math::Distance({at.x, 0, at.z}, {start.x, 0, start.z}), 0.01f) << t->gameObject().name;
    EXPECT_EQ(room->myRoom, t->gameObject().name == "Player");
  }
  EXPECT_EQ(owned.size(), 8u);
}

TEST_P(MapTemplateTest, EntrancesCatchBothAWalkingAndACarriedPet) {
  float hand = Find("Characters/Player/PetInHandPos")->position().y;
  for (Transform* room : Rooms()) {
    Transform* entrance = room->Find("Entrance");
    auto* box = entrance->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    // The box spans half its height on either side of this centre; a centre at 1 with a height of
    // 2 would reach from 0 to 2. The sum holds for an entrance that is not scaled or tilted.
    float centre = entrance->position().y + box->center().y;
    // The lower edge must be below a pet on the ground, and the upper edge at least 0.2 above the
    // player's hand, or one of the two ways of bringing a pet home would miss the trigger.
    EXPECT_LT(centre - box->size().y / 2, 0.7f) << room->gameObject().name << ": a pet on the floor";
    EXPECT_GT(centre + box->size().y / 2, hand + 0.2f) << room->gameObject().name << ": a pet in the hand";
  }
}

TEST_P(MapTemplateTest, ManagersAreSetUpWhenTheMapIsCreated) {
  ASSERT_TRUE(DataManager::INSTANCE);
  EXPECT_EQ(&DataManager::INSTANCE->gameObject(), &Find("Managers")->gameObject());
  ASSERT_TRUE(DataManager::INSTANCE->currentRebirth);
  // No coin is saved under the test prefix, so the balance must be the level's starting amount.
  EXPECT_EQ(DataManager::INSTANCE->currentCoin, DataManager::INSTANCE->currentRebirth->coinStart);
}

TEST_P(MapTemplateTest, NoSolidColliderBetweenTheRoadAndAnyEntrance) {
  world.Step();  // colliders enter the physics world
  Vector3 start = Find("Road/Start")->position(), finish = Find("Road/Finish")->position();
  // The cast looks at the Wall layer alone, so characters and other layers do not count as
  // obstacles.
  int solids = engine::LayerMask::Of(engine::Layers::Wall);
  for (Transform* room : Rooms()) {
    Vector3 entrance = room->Find("Entrance")->position();
    // Eleven points from start to finish, a tenth of the road apart, both ends included.
    for (int i = 0; i <= 10; ++i) {
      Vector3 from = start + (finish - start) * (i / 10.f);
      // Starting at the entrance's height keeps the cast level, so it cannot dip into the floor.
      from.y = entrance.y;
      Vector3 d = entrance - from;
      float len = engine::math::Magnitude(d);
      engine::RaycastHit hit;
      EXPECT_FALSE(engine::Physics::SphereCast(from, 0.6f, d / len, hit, len, solids))
          << room->gameObject().name << " from road point " << i << " hits "
          << (hit.collider ? hit.collider->gameObject().name : "");
    }
  }
}

// Complements the cast above with real movement: physics bodies go from both road ends to each
// entrance, and the trigger itself must report them.
TEST_P(MapTemplateTest, APetSentFromEitherRoadEndReachesEveryEntrance) {
  std::vector<EntranceProbe*> probes;
  // Probes are added in room order, so probes[r] belongs to the room at index r.
  for (Transform* room : Rooms()) probes.push_back(room->Find("Entrance")->gameObject().AddComponent<EntranceProbe>());
  Vector3 ends[] = {Find("Road/Start")->position(), Find("Road/Finish")->position()};
  // Just inside the road's ends, clear of the end trigger.
  ends[0].x += 1;
  ends[1].x -= 1;
  for (size_t r = 0; r < probes.size(); ++r) {
    for (const Vector3& from : ends) {
      auto* pet = GameObject::Create("Pet");
      pet->tag = "Pet";
      pet->layer = engine::Layers::Pet;
      pet->transform().SetPosition({from.x, 0.6f, from.z});
      auto* body = pet->AddComponent<engine::Rigidbody>();
      // Without this, contacts could tip or roll the body.
      body->SetFreezeRotation(true);
      auto* sphere = pet->AddComponent<engine::SphereCollider>();
      (void)sphere;
      auto* walker = pet->AddComponent<Walker>();
      walker->target = probes[r]->transform().position();
      bool arrived = false;
      // Stops at the first arrival or after 720 frames, which is 12 seconds at 60 frames a second,
      // so a blocked pet fails the test and does not hang it.
      for (int frame = 0; frame < 60 * 12 && !arrived; ++frame) {
        world.Step();
        for (auto& a : probes[r]->arrived) arrived |= a.get() == pet;
      }
      EXPECT_TRUE(arrived) << "room " << r << " from x=" << from.x << ", pet stopped at x="
                           << pet->transform().position().x << " z=" << pet->transform().position().z;
      // The pet is removed before the next one starts, so it cannot stand in the way at the
      // entrance.
      engine::Destroy(pet);
      world.Step();
    }
  }
}

// Runs every test above once per map name; a new map gets the same checks by adding its layout
// name here.
INSTANTIATE_TEST_SUITE_P(ShippedMaps, MapTemplateTest, testing::Values("Map_Garden", "Map_Harbor"));

}  // namespace
