// The HUD's two shop popups in the shipped garden map: the skin road (tap the skin button, pick
// the second skin, take the advertisement, equip it), and offscreen pictures of the rebirth popup
// and the skin shop, written to $PETHEIST_SHOT_DIR (default: the purchase-road folder in the temp
// directory) beside the other e2e screenshots.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <array>
#include <filesystem>

#include "MapScreenshotFixture.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/MediationService.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/data/ModelDataManager.h"
#include "game/logic/ui/GameGUI.h"

namespace {

namespace fs = std::filesystem;
using namespace game_map_test;

class SkinShopRoad : public GameMapTest {
 protected:
  static engine::Color BodyColour() {
    engine::GameObject* body = Player::INSTANCE->currentBody.get();
    engine::Transform* mesh = body ? body->transform().Find("Mesh") : nullptr;
    return mesh ? mesh->gameObject().GetComponent<engine::MeshRenderer>()->color : engine::Color::clear();
  }
  static std::string Key(const std::string& name) { return AntiCheatPref::prefix + name; }
  static bool Shown(const engine::GameObject* g) { return g && g->activeInHierarchy(); }
  using GameMapTest::Shown;
};

TEST_F(SkinShopRoad, PickTheSecondSkinTakeTheAdvertisementAndWearIt) {
  StartGarden();
  world.StepSeconds(2);  // the stand-in loads its units
  GameGUI* hud = GameGUI::INSTANCE.get();
  ASSERT_TRUE(hud && Shown(hud->btnSkin.get()));
  ViewCharacter* shop = hud->viewCharacter.get();
  // The shop reads the very table the skins are saved against.
  ASSERT_TRUE(shop->playerConfigManager);
  EXPECT_EQ(shop->playerConfigManager, ModelDataManager::INSTANCE->playerConfigManager);
  EXPECT_EQ(hud->viewRebirth->rebirthConfigManager, DataManager::INSTANCE->rebirthConfigManager);
  const engine::Color before = BodyColour();
  ASSERT_EQ(Player::INSTANCE->playerModelConfig->id, 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Key("myModel")));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(Key("equippedModel")));

  Tap(*hud->btnSkin);
  world.StepSeconds(0.5);
  ASSERT_TRUE(Shown(shop));
  ASSERT_EQ(shop->listItemCharacter.size(), shop->playerConfigManager->listModel.size());
  ASSERT_GE(shop->listItemCharacter.size(), 2u);
  ItemCharacter* second = shop->listItemCharacter[1].get();
  Tap(*second->btnClick);
  ASSERT_TRUE(Shown(shop->btnUnlock.get()));
  EXPECT_EQ(shop->textCharName->text, second->playerModelConfig->name);

  Tap(*shop->btnUnlock);
  world.StepSeconds(2);  // the advertisement shows and closes by itself headless
  EXPECT_EQ(engine::MediationService::CallsStartingWith("show REWARDED").size(), 1u);
  EXPECT_EQ(AntiCheatPref::GetList<int>("myModel"), (std::vector<int>{0, second->playerModelConfig->id}));
  EXPECT_FALSE(Shown(second->viewLock.get()));
  ASSERT_TRUE(Shown(shop->btnEquip.get()));
  EXPECT_EQ(Player::INSTANCE->playerModelConfig->id, 0) << "unlocking does not equip";

  Tap(*shop->btnEquip);
  EXPECT_EQ(AntiCheatPref::GetInt("equippedModel", -1), second->playerModelConfig->id);
  EXPECT_EQ(Player::INSTANCE->playerModelConfig, second->playerModelConfig);
  EXPECT_NE(BodyColour(), before) << "the player's body changed at once";
  EXPECT_EQ(BodyColour(), CharacterTemplate::SkinColor(*second->playerModelConfig));
  EXPECT_TRUE(Shown(second->itemTick.get()));
  EXPECT_FALSE(Shown(shop->listItemCharacter[0]->itemTick.get()));

  Tap(*shop->btnClose);
  world.StepSeconds(0.5);
  EXPECT_FALSE(Shown(shop));
}

class ShopScreenshots : public MapScreenshotTest {
 protected:
  void TearDown() override {
    if (pixels) stbi_image_free(pixels);
    MapScreenshotTest::TearDown();
  }
  // Draws one frame, writes it and keeps its pixels for Pixel.
  void Shot(const std::string& name) {
    fs::path file = MapScreenshotTest::Shot(name);
    if (pixels) stbi_image_free(pixels);
    int n = 0;
    pixels = stbi_load(file.string().c_str(), &w, &h, &n, 3);
    ASSERT_TRUE(pixels);
  }
  // The picture's colour at a screen point (origin bottom left), as 0..255.
  std::array<int, 3> Pixel(engine::Vector2 at) const {
    int x = std::clamp(static_cast<int>(at.x), 0, w - 1), y = std::clamp(static_cast<int>(at.y), 0, h - 1);
    size_t i = (size_t(h - 1 - y) * w + x) * 3;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static void ExpectColour(std::array<int, 3> px, engine::Color c, const std::string& what) {
    EXPECT_NEAR(px[0], c.r * 255, 6) << what;
    EXPECT_NEAR(px[1], c.g * 255, 6) << what;
    EXPECT_NEAR(px[2], c.b * 255, 6) << what;
  }
  static engine::Vector2 Centre(const engine::Component& c) { return testing_support::Centre(c); }

  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
};

TEST_F(ShopScreenshots, RebirthPopupAndSkinShop) {
  StartGarden();
  world.StepSeconds(2);
  GameGUI* hud = GameGUI::INSTANCE.get();
  ASSERT_TRUE(hud);
  DataManager::INSTANCE->UpdateCoin(3200, true);  // part of the way to level 2
  Tap(*hud->btnRebirth);
  world.StepSeconds(0.5);
  ViewRebirth* rebirth = hud->viewRebirth.get();
  ASSERT_TRUE(Shown(rebirth));
  Shot("05-rebirth-popup");
  ASSERT_TRUE(pixels);
  EXPECT_EQ(rebirth->textCollectedCoin->text, "3.2K/5K");
  // The bar is green up to 64% of its track and the track's sand colour after it.
  engine::Vector3 k[4];
  static_cast<engine::RectTransform&>(rebirth->fillProgressCollectedCoin->transform()).GetWorldCorners(k);
  const float y = k[0].y + 4;
  auto filled = Pixel({k[0].x + (k[2].x - k[0].x) * 0.1f, y});
  auto empty = Pixel({k[0].x + (k[2].x - k[0].x) * 0.9f, y});
  EXPECT_GT(filled[1], filled[0] + 60) << "green fill";
  EXPECT_GT(empty[0], 200) << "unfilled track";
  EXPECT_GT(empty[0], empty[2] + 15);
  // The first level cell: white.
  ASSERT_FALSE(rebirth->listRebirth->transform().children().empty());
  static_cast<engine::RectTransform&>(*rebirth->listRebirth->transform().children().front()).GetWorldCorners(k);
  for (int c : Pixel({k[0].x + 6, k[0].y + 6})) EXPECT_GT(c, 245);
  rebirth->HidePopup();
  world.StepSeconds(0.5);

  Tap(*hud->btnSkin);
  world.StepSeconds(0.5);
  ViewCharacter* shop = hud->viewCharacter.get();
  ASSERT_GE(shop->listItemCharacter.size(), 2u);
  Tap(*shop->listItemCharacter[1]->btnClick);
  world.StepSeconds(0.2);
  Shot("06-skin-shop");
  ASSERT_TRUE(pixels);
  // The preview and the owned skin's cell show their skins' colours; a locked cell is dimmed.
  ExpectColour(Pixel(Centre(*shop->iconAvatar)), CharacterTemplate::SkinColor(*shop->selectedModelConfig),
               "preview");
  ItemCharacter* owned = shop->listItemCharacter[0].get();
  ExpectColour(Pixel(Centre(*owned->icon)), CharacterTemplate::SkinColor(*owned->playerModelConfig), "owned cell");
  ItemCharacter* locked = shop->listItemCharacter[2].get();
  engine::Color lockedColour = CharacterTemplate::SkinColor(*locked->playerModelConfig);
  static_cast<engine::RectTransform&>(locked->icon->transform()).GetWorldCorners(k);
  auto dim = Pixel({k[0].x + 4, k[0].y + 4});
  EXPECT_NEAR(dim[0], lockedColour.r * 255 * 0.5f, 8) << "dimmed by the lock";
  EXPECT_NEAR(dim[1], lockedColour.g * 255 * 0.5f, 8);
  EXPECT_TRUE(Shown(shop->btnUnlock.get()));
}

}  // namespace
