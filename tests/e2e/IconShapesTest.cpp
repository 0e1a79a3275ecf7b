// Icons without image files are drawn as coloured shapes: a weapon's own shape on its bar slot, a
// map's palette on its card, the home screen's settings menu.
#include <gtest/gtest.h>

#include <set>

#include "GameMapFixture.h"
#include "engine/ui/Graphic.h"
#include "game/common/IconShape.h"
#include "game/logic/home/HomeScene.h"
#include "game/logic/home/ItemMiniGame.h"
#include "game/logic/weapon/WeaponItem.h"

namespace {

class IconShapes : public game_map_test::GameMapTest {
 protected:
  // The colours of the shapes drawn on an icon image (empty when it shows none).
  static std::set<std::tuple<float, float, float>> Colours(const engine::Image& icon) {
    std::set<std::tuple<float, float, float>> out;
    for (engine::Transform* c : icon.transform().children()) {
      if (c->gameObject().name != "IconPiece") continue;
      auto* img = c->gameObject().GetComponent<engine::Image>();
      if (img && img->color.a > 0) out.insert({img->color.r, img->color.g, img->color.b});
    }
    return out;
  }
};

TEST_F(IconShapes, MapCardsSettingsAndWeaponSlotsShowShapes) {
  ASSERT_TRUE(GameScenes::Register());
  engine::SceneManager::LoadScene(1);
  world.Step();
  world.Step();
  std::set<std::set<std::tuple<float, float, float>>> palettes;
  for (ItemMiniGame* card : InScene<ItemMiniGame>()) {
    auto colours = Colours(*card->imgIcon);
    EXPECT_GE(colours.size(), 3u) << card->config->icon;
    EXPECT_EQ(card->imgIcon->color.a, 0.f) << "the plain box is hidden under the shapes";
    palettes.insert(colours);
  }
  EXPECT_EQ(palettes.size(), 3u) << "each map its own palette";
  HomeScene* home = InScene<HomeScene>().at(0);
  auto* menu = home->btnSetting->gameObject().GetComponentInChildren<IconShape>();
  ASSERT_TRUE(menu);
  EXPECT_FALSE(Colours(*menu->gameObject().GetComponent<engine::Image>()).empty());

  StartGarden();
  std::set<std::set<std::tuple<float, float, float>>> weapons;
  auto items = InScene<WeaponItem>();
  ASSERT_GE(items.size(), 2u);
  for (WeaponItem* item : items) {
    auto colours = Colours(*item->iconWeapon);
    EXPECT_GE(colours.size(), 2u) << item->config->icon;
    weapons.insert(colours);
  }
  EXPECT_EQ(weapons.size(), items.size()) << "each weapon its own shape";
  // A sprite without a shape leaves the image plain.
  items[0]->iconWeapon->sprite = "no_such_icon";
  world.Step();
  EXPECT_TRUE(Colours(*items[0]->iconWeapon).empty());
  EXPECT_GT(items[0]->iconWeapon->color.a, 0.f);
}

}  // namespace
