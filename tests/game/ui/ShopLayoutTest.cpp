// Every cell of the rebirth popup and the skin shop lies inside the popup, in its scroll view,
// and every cell of a long list can be scrolled into view, at two window sizes.
#include <gtest/gtest.h>

#include "ShopFixture.h"
#include "engine/ui/Layout.h"

namespace hud_test {
namespace {

using engine::RectTransform;

struct Box {
  float x0, y0, x1, y1;
};
Box BoxOf(const engine::Component& c) {
  engine::Vector3 k[4];
  static_cast<const RectTransform&>(c.transform()).GetWorldCorners(k);
  return {k[0].x, k[0].y, k[2].x, k[2].y};
}
Box BoxOf(const engine::GameObject* g) { return BoxOf(g->transform()); }

constexpr float kSlack = 0.5f;
::testing::AssertionResult Inside(const Box& in, const Box& out, bool horizontal = true, bool vertical = true) {
  bool ok = (!horizontal || (in.x0 >= out.x0 - kSlack && in.x1 <= out.x1 + kSlack)) &&
            (!vertical || (in.y0 >= out.y0 - kSlack && in.y1 <= out.y1 + kSlack));
  if (ok) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << in.x0 << "," << in.y0 << ")-(" << in.x1 << "," << in.y1
                                       << ") not inside (" << out.x0 << "," << out.y0 << ")-(" << out.x1 << ","
                                       << out.y1 << ")";
}

class ShopLayoutTest : public ShopTest {
 protected:
  void SetUp() override {
    ShopTest::SetUp();
    // Longer than either popup: twelve skins, nine levels, five goal pets.
    for (int id = 3; id < 12; ++id) {
      auto s = std::make_shared<PlayerModelConfig>();
      s->id = id;
      s->name = "Skin" + std::to_string(id);
      s->prefab = "ShopLayout_" + s->name;
      skins->listModel.push_back(s);
    }
    std::vector<Level> levels;
    for (int i = 0; i < 9; ++i) levels.push_back({100L << i, 1.f + i, 500L << i, {}});
    levels[1].pets = {kBunny, kBare, kBunny, kBare, kBunny};
    SetLevels(levels);
  }

  // The list's cells inside its content and across its viewport; the first and the last cell
  // inside the viewport once scrolled to their end.
  void CheckScrolled(engine::GameObject* content, size_t cells) {
    auto* scroll = content->transform().parent()->gameObject().GetComponent<engine::ScrollRect>();
    ASSERT_TRUE(scroll);
    const Box view = BoxOf(*scroll);
    EXPECT_TRUE(Inside(view, BoxOf(popupPanel)));
    const auto& children = content->transform().children();
    ASSERT_EQ(children.size(), cells);
    for (engine::Transform* c : children) {
      EXPECT_TRUE(Inside(BoxOf(*c), BoxOf(content))) << c->gameObject().name;
      EXPECT_TRUE(Inside(BoxOf(*c), view, !scroll->horizontal, !scroll->vertical)) << c->gameObject().name;
    }
    auto toEnd = [&](float n) {
      if (scroll->vertical) scroll->SetVerticalNormalizedPosition(n);
      else scroll->SetHorizontalNormalizedPosition(1 - n);
      world.Step();
    };
    toEnd(1);
    EXPECT_TRUE(Inside(BoxOf(*children.front()), view)) << "first cell at the start";
    toEnd(0);
    EXPECT_TRUE(Inside(BoxOf(*children.back()), view)) << "last cell at the end";
    toEnd(1);
  }

  engine::GameObject* popupPanel = nullptr;
};

TEST_F(ShopLayoutTest, CellsStayInsideBothPopupsAtTwoWindowSizes) {
  BuildWorld();
  struct Size {
    int w, h;
  };
  for (Size s : {Size{1280, 720}, Size{800, 600}}) {
    SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
    engine::Screen::SetSize(s.w, s.h);
    world.Step();

    Open(*rebirth);
    popupPanel = rebirth->popup.get();
    CheckScrolled(rebirth->listRebirth.get(), 9);
    CheckScrolled(rebirth->listPetTarget.get(), 5);
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             rebirth->fillProgressCollectedCoin.get(), rebirth->textCollectedCoin.get()}) {
      EXPECT_TRUE(Inside(BoxOf(*c), BoxOf(popupPanel)));
    }
    rebirth->btnRebirth->gameObject().SetActive(true);
    EXPECT_TRUE(Inside(BoxOf(*rebirth->btnRebirth), BoxOf(popupPanel)));
    rebirth->HidePopup();
    world.StepSeconds(0.4);

    Open(*shop);
    popupPanel = shop->popup.get();
    CheckScrolled(shop->grid.get(), 12);
    shop->btnUnlock->gameObject().SetActive(true);
    shop->btnEquip->gameObject().SetActive(true);
    for (const engine::Component* c : std::initializer_list<const engine::Component*>{
             shop->iconAvatar.get(), shop->textCharName.get(), shop->btnUnlock.get(), shop->btnEquip.get()}) {
      EXPECT_TRUE(Inside(BoxOf(*c), BoxOf(popupPanel)));
    }
    // The grid's rows of three fit its viewport without a sideways scroll.
    auto* grid = shop->grid->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->ColumnCount(), 3);
    shop->HidePopup();
    world.StepSeconds(0.4);
  }
}

}  // namespace
}  // namespace hud_test
