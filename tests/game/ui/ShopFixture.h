/*
 * Supplies the world in which the popup tests run. SetUp fills plain tables without creating any
 * scene objects; BuildWorld then turns them into a map, a player and a HUD and sets the raw
 * pointers that the helpers use. Tables and saved values therefore have to be changed between
 * those two calls, and the helpers that read the popups work only after the second. The fixture
 * shares its tables with the managers, so tests can compare configs by pointer.
 */
#pragma once
// The HUD with a small economy behind it: a rebirth table, a pet table reached through the
// chosen map, a skin table shared by ModelDataManager and the skin shop, and the player in a room
// that shows its multiplier. Everything is saved under the "garden_" prefix.
#include <memory>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "game/logic/GameManager.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/config/MiniGameConfigManager.h"
#include "game/logic/config/PetConfigManager.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/config/RebirthConfigManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/room/Room.h"
#include "game/logic/ui/ItemCharacter.h"
#include "game/logic/ui/ItemPetTarget.h"
#include "game/logic/ui/ItemRebirth.h"
#include "game/logic/ui/ViewCharacter.h"
#include "game/logic/ui/ViewRebirth.h"

namespace hud_test {

// One row of the rebirth table. coinStart and ratioCoin apply once the player is in the level,
// whereas coinTarget and pets are the price of entering it from the row before: at id 0 the popup
// asks for row 1's target.
struct Level {
  int64_t coinStart;
  float ratioCoin;
  int64_t coinTarget;
  std::vector<int> pets;
};

class ShopTest : public HudTest {
 protected:
  // Ids for three cases: a pet with icons, a pet without any, and an id that SetUp leaves out of
  // the pet table.
  static constexpr int kBunny = 5, kBare = 6, kMissing = 99;

  // The rebirth table is left null here, which tells BuildWorld that the test has not chosen its
  // own levels.
  void SetUp() override {
    HudTest::SetUp();
    pets = std::make_shared<PetConfigManager>();
    auto bunny = std::make_shared<PetConfig>();
    bunny->id = kBunny;
    bunny->name = "Bunny";
    bunny->type = PetType::LEGENDARY;
    bunny->listIcon = {"pet_bunny", "pet_bunny_gold"};
    auto bare = std::make_shared<PetConfig>();
    bare->id = kBare;
    bare->name = "Ghost";
    bare->type = PetType::SECRET;
    // The second pet has no listIcon, for the case in which a goal cell has nothing to draw.
    pets->listPetConfig = {bunny, bare};
    skins = std::make_shared<PlayerConfigManager>();
    for (auto [id, name] : std::vector<std::pair<int, std::string>>{{0, "Rookie"}, {1, "Ninja"}, {2, "Pirate"}}) {
      auto s = std::make_shared<PlayerModelConfig>();
      s->id = id;
      s->name = name;
      s->prefab = "ShopTest_" + name;
      s->icon = "skin_" + name;
      skins->listModel.push_back(s);
    }
  }

  // Levels in table order with ids 0, 1, 2...
  void SetLevels(const std::vector<Level>& levels) {
    // Each call starts a new table instead of extending the old one. After BuildWorld a call would
    // change only the fixture's pointer, since DataManager was handed the earlier table.
    rebirths = std::make_shared<RebirthConfigManager>();
    for (size_t i = 0; i < levels.size(); ++i) {
      auto r = std::make_shared<RebirthConfig>();
      // The id equals the position in the table, so a saved "rebirth" of 1 means the second row.
      r->id = static_cast<int>(i);
      r->coinStart = levels[i].coinStart;
      r->ratioCoin = levels[i].ratioCoin;
      r->goal = RebirthGoalConfig{levels[i].coinTarget, levels[i].pets};
      rebirths->listRebirth.push_back(r);
    }
  }

  // The map's managers, the player in its room, then the HUD wired to the same tables.
  void BuildWorld() {
    // Default levels for tests that set none: the first rebirth needs 500 coins and the second
    // 2000. The check is for a null pointer, so a deliberately empty table is kept.
    if (!rebirths) SetLevels({{100, 1, 0, {}}, {300, 1.5f, 500, {kBunny, kMissing}}, {1000, 2, 2000, {kBare}}});
    CharacterTemplate::RegisterSkins(*skins);
    engine::GameObject* map = engine::Instantiate([this](engine::Transform* p) {
      auto* root = engine::GameObject::Create("Map", p);
      auto* gm = engine::GameObject::Create("GameManager", &root->transform())->AddComponent<GameManager>();
      auto config = std::make_shared<MiniGameConfig>();
      // The pet table is not handed to the popup directly; it hangs on the config of the
      // GameManager.
      config->petConfigManager = pets;
      gm->SetMiniGameConfig(config);
      auto* managers = engine::GameObject::Create("Managers", &root->transform());
      managers->AddComponent<DataManager>()->rebirthConfigManager = rebirths;
      managers->AddComponent<ModelDataManager>()->playerConfigManager = skins;
      auto* roomGo = engine::GameObject::Create("Room", &root->transform());
      room = roomGo->AddComponent<Room>();
      room->textCashMulti = engine::GameObject::Create("CashMulti", &roomGo->transform())->AddComponent<engine::Text>();
      player = CharacterTemplate::BuildPlayer(&root->transform(), "You", 1);
      player->room = room;
      return root;
    });
    // A failed ASSERT leaves only this function, not the test that called it, so a test may run on
    // with the pointers below still null.
    ASSERT_TRUE(map);
    BuildHud();
    // Connects HUD and map, so it has to come after both have been built.
    HudBuilder::WireMapTables(*gui, *map);
    rebirth = gui->viewRebirth.get();
    shop = gui->viewCharacter.get();
    ASSERT_TRUE(rebirth && shop);
    // One frame runs so that first-frame work is done before a test looks at the result.
    world.Step();
  }

  void Open(PopupBase& p) {
    p.ShowPopup();
    world.StepSeconds(0.4);  // scaled in, and the frame's destroys are done
  }
  // Checks the whole parent chain: an active button inside a hidden popup counts as not shown, and
  // so does a null pointer.
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
  static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }

  template <class Item>
  static std::vector<Item*> Cells(const engine::GameObject* parent) {
    std::vector<Item*> out;
    // Looks at direct children, in display order, and skips those without an Item. Cells that are
    // waiting for destruction are still children, so step a frame after a refresh before counting.
    for (engine::Transform* c : parent->transform().children()) {
      if (auto* item = c->gameObject().GetComponent<Item>()) out.push_back(item);
    }
    return out;
  }
  std::vector<ItemRebirth*> LevelCells() const { return Cells<ItemRebirth>(rebirth->listRebirth.get()); }
  std::vector<ItemPetTarget*> GoalCells() const { return Cells<ItemPetTarget>(rebirth->listPetTarget.get()); }
  // The list is filled in the shop's first frame after opening; before that, at() throws for any
  // index.
  ItemCharacter* SkinCell(int index) const { return shop->listItemCharacter.at(static_cast<size_t>(index)).get(); }
  std::shared_ptr<PlayerModelConfig> Skin(int index) const { return skins->listModel.at(static_cast<size_t>(index)); }

  std::shared_ptr<PetConfigManager> pets;
  std::shared_ptr<PlayerConfigManager> skins;
  std::shared_ptr<RebirthConfigManager> rebirths;
  // Plain pointers into the scene, not owned here. They dangle once a test destroys the map or HUD
  // root, until BuildWorld sets them again.
  Room* room = nullptr;
  Player* player = nullptr;
  ViewRebirth* rebirth = nullptr;
  ViewCharacter* shop = nullptr;
};

}  // namespace hud_test
