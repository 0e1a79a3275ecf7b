// The weapon bar and the pickups: default weapons, taps through the event path, collecting,
// pickups in the area and their replacement, the map torn down early, random points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/nav/NavMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterFixture.h"
#include "game/common/UiFactory.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/weapon/WeaponItem.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponRewardedInMap.h"
#include "game/logic/weapon/WeaponTemplate.h"
#include "support/TestWorld.h"

using namespace character_test;

namespace {

// Weapons 0, 1 and 2 are the defaults; 3 and 4 are only found in the map.
std::shared_ptr<WeaponConfigManager> Table(int count = 5, int defaults = 3) {
  auto table = std::make_shared<WeaponConfigManager>();
  // Ids run from 0 and equal the position in listWeapon, so a test can fetch a weapon as
  // listWeapon[4] and then look for id 4.
  for (int i = 0; i < count; ++i) {
    auto w = std::make_shared<WeaponConfig>();
    w->id = i;
    w->isDefault = i < defaults;
    w->prefab = "TestWeapon_" + std::to_string(i);
    w->icon = "icon_" + std::to_string(i);
    w->name = "Weapon " + std::to_string(i);
    table->listWeapon.push_back(w);
  }
  return table;
}

// The area: 8 x 4 x 12 around (10, 3, -5), so x in [6, 14] and z in [-11, 1].
constexpr float kMinX = 6, kMaxX = 14, kMinZ = -11, kMaxZ = 1;

// Each test calls Build itself, because SetUp leaves manager null; that gives a test the chance to
// alter the table first. The bar already exists by then, since Build hands it to the manager.
class WeaponManagerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterTemplates();
    // Counts the pickups built, and builds the game's own.
    engine::Templates::Register(WeaponTemplate::kPickup, [this](Transform* p) {
      ++pickupsBuilt;
      return WeaponTemplate::BuildPickup(p);
    });
    player = MakeCharacter<Player>("Player", {0, 1, 0}, 100);
    canvas = UiFactory::ScreenCanvas("HUD");
    bar = WeaponTemplate::BuildBar(canvas->transform());
  }

  WeaponManager* Build(std::shared_ptr<WeaponConfigManager> table) {
    // Table, area and bar are all wired inside the callback, before world.Step() gives the manager
    // the frame in which it fills the bar and places the pickups.
    engine::Instantiate([&](Transform* parent) {
      auto* map = GameObject::Create("Map", parent);
      auto* areaGo = GameObject::Create("WeaponArea", &map->transform());
      areaGo->transform().SetPosition({10, 3, -5});
      auto* area = areaGo->AddComponent<engine::BoxCollider>();
      area->SetSize({8, 4, 12});
      // The manager needs only the bounds of the box, so the collider can stay disabled.
      area->SetEnabled(false);
      auto* holder = GameObject::Create("Weapons", &map->transform());
      manager = WeaponTemplate::AddManager(*holder, table, area);
      manager->listBtnWeapon = bar;
      return map;
    });
    world.Step();
    return manager;
  }

  // Looks at the direct children of the manager's object. A pickup whose lifetime is over stays
  // there inactive for a while; activeOnly = false counts those too.
  std::vector<WeaponRewardedInMap*> Pickups(bool activeOnly = true) const {
    std::vector<WeaponRewardedInMap*> out;
    for (Transform* child : manager->transform().children()) {
      auto* p = child->gameObject().GetComponent<WeaponRewardedInMap>();
      if (p && (!activeOnly || child->gameObject().activeSelf())) out.push_back(p);
    }
    return out;
  }
  std::vector<int> BarIds() const {
    std::vector<int> ids;
    for (const auto& item : manager->listMyWeaponItem) ids.push_back(item->config->id);
    return ids;
  }
  // Besides returning the flags in bar order, checks for each button that exactly one of its two
  // bodies is shown and that it is the one matching the flag.
  std::vector<bool> BarActive() const {
    std::vector<bool> on;
    for (const auto& item : manager->listMyWeaponItem) {
      on.push_back(item->isActive);
      EXPECT_EQ(item->bodyActive->activeSelf(), item->isActive);
      EXPECT_EQ(item->bodyInactive->activeSelf(), !item->isActive);
    }
    return on;
  }
  // A finger tap through the event path, at the button's centre.
  void Tap(int index) {
    // A negative index turns into a huge size_t and fails here as well. The assertion leaves only
    // Tap, not the test that called it.
    ASSERT_LT(static_cast<size_t>(index), manager->listMyWeaponItem.size());
    engine::Vector3 k[4];
    static_cast<engine::RectTransform&>(manager->listMyWeaponItem[static_cast<size_t>(index)]->transform())
        .GetWorldCorners(k);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 20) and (180,
    // 60) give (140, 40).
    engine::Vector2 at{(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
    engine::EventSystem::PointerDown(0, at);
    // Press and release fall in separate frames, and the step after the release lets the effects
    // of the click settle before the test looks at them.
    world.Step();
    engine::EventSystem::PointerUp(0, at);
    world.Step();
  }
  int HeldId() const {
    // -1 stands for an empty hand and for a weapon without a config; it can't be mistaken for an
    // id of Table(), which start at 0.
    Weapon* w = player->currentWeapon.get();
    return w && w->config ? w->config->id : -1;
  }
  // Counts the objects under the hand rather than asking currentWeapon, so a former weapon left
  // hanging there would show.
  int WeaponsInHand() const { return player->weaponParent->childCount(); }

  int pickupsBuilt = 0;
  Player* player = nullptr;
  GameObject* canvas = nullptr;
  GameObject* bar = nullptr;
  WeaponManager* manager = nullptr;
};

TEST_F(WeaponManagerTest, StartShowsTheDefaultsInactiveAndPlacesFivePickupsOnTheAreaFloor) {
  Build(Table());
  EXPECT_EQ(WeaponManager::INSTANCE.get(), manager);
  EXPECT_EQ(BarIds(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(bar->transform().childCount(), 3);
  EXPECT_EQ(manager->listMyWeaponItem[1]->iconWeapon->sprite, "icon_1");
  EXPECT_EQ(HeldId(), -1) << "the player starts unarmed";

  auto pickups = Pickups();
  // Table() leaves numWeaponInMap alone, so the five come from its initial value.
  ASSERT_EQ(pickups.size(), 5u);
  std::set<std::pair<float, float>> points;
  for (auto* p : pickups) {
    Vector3 at = p->transform().position();
    EXPECT_GE(at.x, kMinX);
    EXPECT_LE(at.x, kMaxX);
    EXPECT_GE(at.z, kMinZ);
    EXPECT_LE(at.z, kMaxZ);
    // The box spans y 1 to 5, so a height of 0 can't have come from a point inside it.
    EXPECT_EQ(at.y, 0.f) << "the floor, whatever the box's height";
    // Two pickups on the same spot would collapse into one entry and make the set smaller than
    // five.
    points.insert({at.x, at.z});
    ASSERT_TRUE(p->weaponConfig);
    // The holder carries just the model of the weapon on offer, and that model belongs to no
    // character.
    ASSERT_EQ(p->parent->childCount(), 1);
    Weapon* look = p->parent->GetChild(0)->gameObject().GetComponent<Weapon>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->gameObject().name, p->weaponConfig->prefab);
    EXPECT_FALSE(look->character);
  }
  EXPECT_EQ(points.size(), 5u) << "each at its own random point";
}

TEST_F(WeaponManagerTest, PickupHolderTurnsNinetyDegreesASecond) {
  Build(Table());
  WeaponRewardedInMap* p = Pickups().front();
  Vector3 forward0 = p->parent->forward();
  world.StepSeconds(1.0);
  float turned = engine::math::Angle(forward0, p->parent->forward());
  // A frame of 1/60 s turns the holder by 1.5 degrees, so the tolerance of 2 allows for one such
  // frame more or less.
  EXPECT_NEAR(turned, 90.f, 2.f);
  // Any tilt of the axis would bring the y part of the up vector below 1.
  EXPECT_NEAR(p->parent->up().y, 1.f, 1e-4f) << "about its own up axis";
}

TEST_F(WeaponManagerTest, TapsArmOneWeaponAtATimeAndTheActiveButtonUnarms) {
  Build(Table());
  engine::LogCapture log;
  Tap(0);
  EXPECT_EQ(BarActive(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(HeldId(), 0);
  EXPECT_TRUE(log.Contains("ChangeActiveWeapon: 0"));

  Tap(1);
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(HeldId(), 1);
  EXPECT_EQ(WeaponsInHand(), 1) << "B's weapon only";
  EXPECT_TRUE(log.Contains("ChangeActiveWeapon: 1"));

  // A second tap on the same button, now the active one, switches it off and empties the hand
  // instead of arming again.
  Tap(1);
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(HeldId(), -1);
  EXPECT_EQ(WeaponsInHand(), 0);
}

TEST_F(WeaponManagerTest, TapWhileCarryingLeavesTheButtonActiveAndThePlayerUnarmed) {
  Build(Table());
  // The pet must be in the player's hands before the tap. The button then changes its state all
  // the same, while no weapon is equipped, so bar and hand disagree on purpose here.
  player->StealPet(GameObject::Create("Pet")->AddComponent<Pet>(), true);
  Tap(2);
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(HeldId(), -1);
  EXPECT_EQ(WeaponsInHand(), 0);
}

TEST_F(WeaponManagerTest, CollectingAddsANewWeaponAtTheEndActiveAndAnOwnedOneOnlyMovesTheActiveButton) {
  Build(Table());
  auto table = manager->weaponConfigManager;
  // Gives the bar an active button first, so that collecting has one to switch off.
  Tap(0);
  manager->CollectNewWeapon(table->listWeapon[4]);
  world.Step();
  EXPECT_EQ(BarIds(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, false, false, true}));
  // Three old buttons left beside the four new ones would make seven. The count is taken after a
  // step, when the old ones have been removed.
  EXPECT_EQ(bar->transform().childCount(), 4) << "the old buttons are gone";
  EXPECT_TRUE(manager->CheckContainWeapon(4));
  EXPECT_FALSE(manager->CheckContainWeapon(3));

  // Weapon 1 is a default and so already owned: the ids stay as they were and only the active flag
  // moves.
  manager->CollectNewWeapon(table->listWeapon[1]);
  world.Step();
  EXPECT_EQ(BarIds(), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, true, false, false}));

  // The rebuilt bar answers taps.
  Tap(3);
  // Position 3 holds id 4, so this also tells a button's index from its weapon's id.
  EXPECT_EQ(BarActive(), (std::vector<bool>{false, false, false, true}));
  EXPECT_EQ(HeldId(), 4);
}

TEST_F(WeaponManagerTest, EachPickupLivesThirtyToSixtySecondsThenIsReplacedHiddenAndRemovedFiveSecondsLater) {
  auto table = Table();
  // Has to be set before Build, whose step places the pickups.
  table->numWeaponInMap = 40;  // enough lifetimes to see the range
  Build(table);
  struct Watch {
    // The Ref reads as null once its object is destroyed, so the loop can go on asking after the
    // pickup is gone.
    engine::Ref<GameObject> go;
    // -1 means not seen yet; each time is written once, at the first sample that shows the change.
    double hidden = -1, gone = -1;
  };
  std::vector<Watch> originals;
  for (auto* p : Pickups()) originals.push_back({&p->gameObject()});
  // Read after the originals were built, so the difference at the end counts replacements alone.
  int built = pickupsBuilt;
  double t = 0;
  // The longest life is 60 s and removal follows 5 s later, so 70 s sees every original out.
  while (t < 70.0) {
    world.StepSeconds(0.1);
    t += 0.1;
    // The active count holds at every sample, so a replacement must appear together with the
    // hiding of the old pickup.
    ASSERT_EQ(Pickups().size(), 40u) << "at " << t << " s";
    for (auto& w : originals) {
      if (w.hidden < 0 && (!w.go || !w.go->activeSelf())) w.hidden = t;
      if (w.gone < 0 && !w.go) w.gone = t;
    }
  }
  double first = 1e9, last = 0;
  for (const auto& w : originals) {
    // Times are known only to the 0.1 s sample: a pickup hidden at 42.03 s is noted at 42.1 s. The
    // margins cover that and the rounding in t.
    EXPECT_GE(w.hidden, 30.0 - 0.05);
    EXPECT_LE(w.hidden, 60.0 + 0.15);
    EXPECT_NEAR(w.gone - w.hidden, 5.0, 0.15);
    first = std::min(first, w.hidden);
    last = std::max(last, w.hidden);
  }
  // If lifetimes are uniform over 30 s, the chance that none of 40 falls in the first 5 s is
  // (5/6)^40, below 0.1 percent; the same goes for the last 5 s.
  EXPECT_LT(first, 35.0) << "spread over the range";
  EXPECT_GT(last, 55.0);
  // More than 40 is possible, because a replacement that lives only 30 s can itself expire within
  // the 70 s.
  EXPECT_GE(pickupsBuilt - built, 40) << "one replacement each";
}

TEST_F(WeaponManagerTest, MapTornDownBeforeTheLifetimesEndRunsNothing) {
  Build(Table());
  world.StepSeconds(10);
  int built = pickupsBuilt;
  // Destroys the map root, the parent of the manager's object, after 10 s and so well before the
  // shortest lifetime of 30 s.
  engine::Engine::Get().Destroy(&manager->gameObject().transform().parent()->gameObject());
  world.Step();
  // The count of draws is taken after the teardown step. If it stays the same, no new point,
  // weapon or lifetime was drawn afterwards.
  uint64_t draws = engine::Random::draws();
  engine::LogCapture log;
  world.StepSeconds(70);
  EXPECT_EQ(pickupsBuilt, built);
  EXPECT_EQ(engine::Random::draws(), draws);
  EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

TEST_F(WeaponManagerTest, EmptyTablePlacesNoPickupAndLogs) {
  engine::LogCapture log;
  Build(std::make_shared<WeaponConfigManager>());
  // Hidden pickups are included, so none was built and then merely switched off.
  EXPECT_TRUE(Pickups(false).empty());
  EXPECT_EQ(bar->transform().childCount(), 0);
  EXPECT_GE(log.Count(engine::LogLevel::Warning), 1u);
  world.StepSeconds(70);
  EXPECT_EQ(pickupsBuilt, 0);
}

TEST_F(WeaponManagerTest, PlayerArmedFromAPickupOfTheGameTableKnocksABotBack) {
  auto table = WeaponConfigManager::Load("config/WeaponConfigManager");
  ASSERT_TRUE(table);
  Build(table);
  // What the pickup button does after its rewarded advertisement.
  WeaponRewardedInMap* pickup = Pickups().front();
  // The shared pointer keeps the config alive for the rest of the test, whatever becomes of the
  // pickup.
  std::shared_ptr<WeaponConfig> config = pickup->weaponConfig;
  manager->CollectNewWeapon(config);
  player->EquipWeapon(config);
  world.Step();
  // The pickup's weapon is random: it may be one already owned, in its old place, or a new one at
  // the end. The button is therefore looked up by id.
  std::vector<int> ids = BarIds();
  auto at = std::find(ids.begin(), ids.end(), config->id);
  ASSERT_NE(at, ids.end());
  EXPECT_TRUE(manager->listMyWeaponItem[static_cast<size_t>(at - ids.begin())]->isActive);
  ASSERT_EQ(HeldId(), config->id);

  // The bot stands 1.5 units from the player along z, so the push is expected as positive z
  // velocity.
  Bot* bot = MakeCharacter<Bot>("Bot", {0, 1, 1.5f}, 3);
  world.Step();
  player->Attack();
  // The hit can land only after the weapon's own delay, timeEnableColl; the extra 0.1 s leaves
  // room for the contact while the speed is still close to the configured force.
  world.StepSeconds(config->timeEnableColl + 0.1);
  EXPECT_EQ(bot->state, CharacterState::HIT);
  EXPECT_NEAR(bot->rigid->velocity().z, config->force, 0.05f);
  EXPECT_NEAR(bot->rigid->velocity().y, config->forceY, 0.05f);
  EXPECT_EQ(player->state, CharacterState::ATTACK);
}

TEST_F(WeaponManagerTest, RandomWeaponIsOneOfTheOwned) {
  Build(Table());
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(manager->GetRandomWeaponConfig()->id);
  // Equality checks both ways: nothing unowned was drawn, and in 200 draws each of the three came
  // up.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
  manager->listMyWeapon.clear();
  EXPECT_EQ(manager->GetRandomWeaponConfig(), nullptr);
}

TEST_F(WeaponManagerTest, PointInTriangleFoldsPairsBeyondTheDiagonal) {
  const Vector3 a{0, 0, 0}, b{4, 0, 0}, c{0, 0, 8};
  struct Case {
    double r1, r2;
    // A pair whose sum exceeds 1 is mirrored to (1 - r1, 1 - r2). 0.75 and 0.5 become 0.25 and
    // 0.5, giving x = 0.25 * 4 = 1 and z = 0.5 * 8 = 4. The pair (1, 0) sums to exactly 1, stays
    // as it is and lands on b.
    Vector3 point;
  } cases[] = {{0.2, 0.3, {0.8f, 0, 2.4f}}, {0.75, 0.5, {1, 0, 4}}, {1, 1, {0, 0, 0}}, {1, 0, {4, 0, 0}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r1 << " " << k.r2);
    engine::Random::Script({k.r1, k.r2});
    // All corners are shifted by (1, 2, 3), so the result must start from a and not from the
    // origin.
    Vector3 p = WeaponManager::RandomPointInTriangle(a + Vector3(1, 2, 3), b + Vector3(1, 2, 3), c + Vector3(1, 2, 3));
    EXPECT_NEAR(p.x, k.point.x + 1, 1e-5f);
    EXPECT_NEAR(p.y, k.point.y + 2, 1e-5f);
    EXPECT_NEAR(p.z, k.point.z + 3, 1e-5f);
  }
  // The script is global to Random and must not reach later tests.
  engine::Random::ClearScript();
}

TEST_F(WeaponManagerTest, PointOnNavMeshWarnsWithoutAMeshAndPicksTrianglesByIndex) {
  engine::NavMesh::Clear();
  engine::LogCapture log;
  EXPECT_EQ(WeaponManager::GetRandomPointOnNavMesh(), Vector3(0));
  EXPECT_TRUE(log.Contains("NavMesh chưa bake hoặc không có tam giác nào.", engine::LogLevel::Warning));

  // A 20 x 20 floor.
  ASSERT_TRUE(engine::NavMesh::Build({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2}));
  const auto& mesh = engine::NavMesh::CalculateTriangulation();
  // The floor needs two triangles, or six indices, but the mesh may be cut finer, so the last
  // triangle is worked out from the actual count.
  ASSERT_GE(mesh.indices.size(), 6u);
  int triangles = static_cast<int>(mesh.indices.size() / 3);
  for (int k : {0, triangles - 1}) {
    // r1 = r2 = 0: the triangle's first corner.
    engine::Random::Script({static_cast<double>(k), 0, 0});
    Vector3 p = WeaponManager::GetRandomPointOnNavMesh();
    // Each triangle takes three consecutive indices, so triangle k starts at k * 3.
    Vector3 first = mesh.vertices[static_cast<size_t>(mesh.indices[static_cast<size_t>(k) * 3])];
    EXPECT_NEAR(engine::math::Distance(p, first), 0.f, 1e-5f) << "triangle " << k;
  }
  engine::Random::ClearScript();
  for (int i = 0; i < 100; ++i) {
    Vector3 p = WeaponManager::GetRandomPointOnNavMesh();
    EXPECT_LE(std::abs(p.x), 10.f);
    EXPECT_LE(std::abs(p.z), 10.f);
    EXPECT_NEAR(p.y, 0.f, 0.5f);
  }
  // The mesh is shared by the whole process, so it is cleared again for the tests that follow.
  engine::NavMesh::Clear();
}

}  // namespace
