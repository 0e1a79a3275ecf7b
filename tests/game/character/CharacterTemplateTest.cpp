// Character objects: bots named and dressed at random, the player wearing the equipped skin, and
// the HUD wired to the player.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/character/CharacterControl.h"
#include "game/logic/character/CharacterDetectFront.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/PlayerModel.h"
#include "game/logic/character/player/BtnLoadingProgress.h"
#include "game/logic/character/bot/Bot.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/logic/character/player/PlayerGUI.h"
#include "game/logic/config/PlayerConfigManager.h"
#include "game/logic/data/ModelDataManager.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Builds characters through CharacterTemplate and checks what they wear and how their parts refer
// to each other. Skins fills a table with three skins and registers their prefabs, which has to
// happen before a body is instantiated by name. The tests build inside engine::Instantiate, so a
// character is complete when its creation steps run, and then step the world, after which the skin
// is on. Scripted random numbers and the stored equipped index make the choice of skin
// predictable.
std::shared_ptr<PlayerConfigManager> Skins() {
  auto table = std::make_shared<PlayerConfigManager>();
  for (int i = 0; i < 3; ++i) {
    auto skin = std::make_shared<PlayerModelConfig>();
    skin->id = i;
    skin->prefab = "TplSkin_" + std::to_string(i);
    table->listModel.push_back(skin);
  }
  CharacterTemplate::RegisterSkins(*table);
  return table;
}

class CharacterTemplateTest : public testing_support::WorldTest {
 protected:
  // Stored values are kept under a prefix of their own, so the equipped skin set here does not mix
  // with values other tests store under theirs.
  void SetUp() override { AntiCheatPref::SetPrefix("tpl_"); }
};

TEST_F(CharacterTemplateTest, EverySkinGetsABodyWithAModelAndAHand) {
  auto table = Skins();
  for (const auto& skin : table->listModel) {
    GameObject* body = engine::Instantiate(engine::Prefab{skin->prefab});
    ASSERT_TRUE(body);
    auto* model = body->GetComponent<PlayerModel>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->anim);
    ASSERT_TRUE(model->weaponParent);
    // The hand has to hang somewhere below the body, or a held weapon would not follow it.
    EXPECT_TRUE(model->weaponParent->IsChildOf(&body->transform()));
  }
}

// The two draws happen at different times: the name while the bot is being created, the skin
// during the first step. The script therefore lists the name first, and the bot has no body until
// the world has stepped.
TEST_F(CharacterTemplateTest, BotTakesANameFromTheListAtCreationAndARandomSkinAtStart) {
  auto table = Skins();
  Bot* bot = nullptr;
  engine::Random::Script({3, 1.7});  // the fourth name, then the second skin (an int range truncates)
  engine::Instantiate([&](Transform* parent) {
    bot = CharacterTemplate::BuildBot(parent, "Bot", 5, table);
    return &bot->gameObject();
  });
  EXPECT_EQ(bot->charName, "Mason");
  EXPECT_EQ(bot->nameList.size(), 30u);
  EXPECT_EQ(bot->nameList.front(), "Ethan");
  EXPECT_EQ(bot->nameList.back(), "Aurora");
  EXPECT_FALSE(bot->currentBody);
  world.Step();
  // The draw of 1.7 becomes index 1, so the second of the three skins is expected and not the
  // third.
  EXPECT_EQ(bot->playerModelConfig, table->listModel[1]);
  ASSERT_TRUE(bot->currentBody);
  EXPECT_EQ(bot->currentBody->transform().parent(), bot->bodyParent.get());
  // Putting on the body replaces the bot's animator with the one of the skin's model, so later
  // animation reaches the visible body.
  EXPECT_EQ(bot->anim.get(), bot->currentBody->GetComponent<PlayerModel>()->anim.get());
  EXPECT_TRUE(bot->agent);
  EXPECT_EQ(bot->gameObject().tag, "Character");
  EXPECT_EQ(bot->characterControl.get(), bot->GetComponent<CharacterControl>());
}

TEST_F(CharacterTemplateTest, PlayerWearsTheEquippedSkinAndItsHudIsWired) {
  auto table = Skins();
  // The index is stored before anything is created, and the manager holding the skin table is
  // added before the player is built, so both are there when the player looks for its skin.
  AntiCheatPref::SetInt("equippedModel", 2);
  auto* canvas = GameObject::CreateWith<engine::RectTransform>("Hud");
  canvas->AddComponent<engine::Canvas>();
  Player* player = nullptr;
  PlayerGUI* gui = nullptr;
  engine::Instantiate([&](Transform* parent) {
    auto* root = GameObject::Create("Map", parent);
    root->AddComponent<ModelDataManager>()->playerConfigManager = table;
    player = CharacterTemplate::BuildPlayer(&root->transform(), "Player", 0);
    gui = CharacterTemplate::BuildPlayerGUI(*player, canvas->transform());
    return root;
  });
  world.Step();
  EXPECT_TRUE(player->isPlayer);
  EXPECT_EQ(player->charName, "You");
  EXPECT_EQ(player->playerModelConfig, table->listModel[2]);
  EXPECT_EQ(player->playerGUI.get(), gui);
  // The player starts without a weapon, so there is nothing to attack with yet.
  EXPECT_FALSE(gui->btnAttack->gameObject().activeSelf());
  // Exactly one listener is expected on each button: none would make a click do nothing, and two
  // would run its action twice.
  for (engine::Button* b : {gui->btnBuy.get(), gui->btnBuyRewarded.get(), gui->btnLockDoor.get(),
                            gui->btnLockDoorRewarded.get(), gui->btnGetCoinRewarded.get(), gui->btnUnlockPetSlot.get(),
                            gui->btnCollectWeaponRewarded.get(), gui->btnAttack.get()}) {
    ASSERT_TRUE(b);
    EXPECT_EQ(b->onClick.listenerCount(), 1u) << b->gameObject().name;
  }
  // These two are BtnLoadingProgress objects, which report a finished press through
  // actionClickComplete, so they are checked apart from the list of plain buttons.
  EXPECT_TRUE(gui->btnSell->actionClickComplete);
  EXPECT_TRUE(gui->btnStealPet->actionClickComplete);
  EXPECT_TRUE(gui->btnSell->btnClick);
  auto* control = player->GetComponent<PlayerControl>();
  // The links must agree in both directions: the player knows its control, and the control knows
  // the player and drives the same rigid body.
  EXPECT_EQ(player->characterControl.get(), control);
  EXPECT_EQ(control->player.get(), player);
  EXPECT_EQ(control->rigid.get(), player->rigid.get());
  for (CharacterDetectFront* d : {gui->detectPet.get(), gui->detectLockKey.get(), gui->detectOther.get()}) {
    ASSERT_TRUE(d);
    // As children of the player the detectors move and turn with it, so their cones follow its
    // facing.
    EXPECT_EQ(d->transform().parent(), &player->transform());
    // A mask of 0 would make a detector find nothing, and its buttons would never appear.
    EXPECT_NE(d->detectLayer, 0);
  }
}

}  // namespace

namespace {

// The player wears the same skins as the rivals: a ring at its feet and an outline tell it apart,
// and neither touches physics.
TEST_F(CharacterTemplateTest, ThePlayerIsMarkedAndABotInTheSameSkinIsNot) {
  auto table = Skins();
  AntiCheatPref::SetInt("equippedModel", 1);
  Player* player = nullptr;
  Bot* bot = nullptr;
  // The draw of 1.2 is cut to index 1, the same index stored as the player's equipped skin.
  engine::Random::Script({0, 1.2});  // the bot's name, then the same skin as the player
  engine::Instantiate([&](Transform* parent) {
    auto* root = GameObject::Create("Map", parent);
    root->AddComponent<ModelDataManager>()->playerConfigManager = table;
    player = CharacterTemplate::BuildPlayer(&root->transform(), "Player", 0);
    bot = CharacterTemplate::BuildBot(&root->transform(), "Bot", 1, table);
    return root;
  });
  world.Step();
  // If the skins differed, the checks below would not show that the mark alone tells the two
  // apart.
  ASSERT_EQ(player->playerModelConfig, bot->playerModelConfig) << "the same skin";
  Transform* marker = player->transform().Find("PlayerMarker");
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->gameObject().GetComponentsInChildren<engine::MeshRenderer>().empty());
  // A collider in the marker would become part of the player's physical shape and could push
  // things or be hit.
  EXPECT_TRUE(marker->gameObject().GetComponentsInChildren<engine::Collider>().empty());
  auto* outline = player->GetComponent<engine::Outline>();
  ASSERT_TRUE(outline);
  EXPECT_TRUE(outline->enabled());
  EXPECT_FALSE(bot->transform().Find("PlayerMarker"));
  EXPECT_FALSE(bot->GetComponent<engine::Outline>());
  // Only the capsule is the player's collider.
  EXPECT_EQ(player->gameObject().GetComponentsInChildren<engine::Collider>().size(), 1u);
}

}  // namespace
