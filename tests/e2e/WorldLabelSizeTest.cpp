// World labels in the shipped garden map on a 1280x720 screen: pet and room labels drawn 12 to 40
// pixels high at 4, 10 and 20 units from the camera, outlined, and under the HUD.
#include <gtest/gtest.h>

#include <cmath>

#include "GameMapFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"
#include "game/logic/character/pet/PetGUI.h"

namespace {

using engine::Vector3;

class WorldLabels : public game_map_test::GameMapTest {
 protected:
  // The drawn font size of a world text: its size times the on-screen length of its rectangle's
  // vertical centre line per unit of the rectangle (as the canvas drawing measures it).
  static float PixelSize(const engine::Text& t) {
    auto& rt = static_cast<const engine::RectTransform&>(t.transform());
    engine::Rect r = rt.rect();
    float cx = r.x + r.width * 0.5f;
    engine::Camera* cam = engine::Camera::main();
    Vector3 top = cam->WorldToScreenPoint(rt.TransformPoint({cx, r.y + r.height, 0}));
    Vector3 bottom = cam->WorldToScreenPoint(rt.TransformPoint({cx, r.y, 0}));
    return t.fontSize * std::hypot(top.x - bottom.x, top.y - bottom.y) / r.height;
  }
  // The camera `distance` from the label, a little above it and looking at it, for two frames
  // (the label turns and sizes itself after the camera moved).
  void ViewFrom(const engine::Transform& label, float distance) {
    Vector3 dir = engine::math::Normalized(Vector3(0.3f, 0.35f, -1));
    for (int i = 0; i < 2; ++i) {
      Cam()->SetPosition(label.position() + dir * distance);
      Cam()->LookAt(label.position());
      world.Step();
    }
    Cam()->SetPosition(label.position() + dir * distance);
    Cam()->LookAt(label.position());
  }
  void ExpectReadable(const engine::Text& t, float distance, const char* what) {
    if (t.text.empty()) return;
    float px = PixelSize(t);
    EXPECT_GE(px, 12.f) << what << " \"" << t.text << "\" at " << distance;
    EXPECT_LE(px, 40.f) << what << " \"" << t.text << "\" at " << distance;
    EXPECT_GT(t.outlineColor.a, 0.5f) << what << " \"" << t.text << "\" has an outline";
  }
};

TEST_F(WorldLabels, PetAndRoomLabelsAreReadableAtFourTenAndTwentyUnits) {
  StartGarden();
  // Pets working in the rivals' rooms stand still.
  world.StepSeconds(4);
  Pet* pet = nullptr;
  for (Pet* p : InScene<Pet>()) {
    if (p->state == PetState::WORKING || p->state == PetState::IN_ROAD) pet = p;
    if (pet && pet->state == PetState::WORKING) break;
  }
  ASSERT_TRUE(pet);
  auto* rig = engine::Camera::main()->gameObject().GetComponent<engine::FollowCameraRig>();
  rig->SetEnabled(false);  // the test places the camera

  PetGUI* label = pet->petGUI.get();
  ASSERT_TRUE(label);
  for (float d : {4.f, 10.f, 20.f}) {
    ViewFrom(label->transform(), d);
    for (auto* t : {label->textName.get(), label->textType.get(), label->textBuyPrice.get(), label->textCoin.get()}) {
      ASSERT_TRUE(t);
      ExpectReadable(*t, d, "pet label");
    }
  }
  Room* room = Neighbour();
  ASSERT_TRUE(room && room->textRoomName);
  for (float d : {4.f, 10.f, 20.f}) {
    ViewFrom(room->textRoomName->transform().parent() ? *room->textRoomName->transform().parent()
                                                      : room->textRoomName->transform(),
             d);
    ExpectReadable(*room->textRoomName, d, "room name");
  }
  // Nearer still, a label keeps the size it has at four units instead of filling the screen.
  ViewFrom(*room->textRoomName->transform().parent(), 1.5f);
  EXPECT_LE(PixelSize(*room->textRoomName), 40.f);
}

TEST_F(WorldLabels, TheHudDrawsOverWorldLabels) {
  StartGarden();
  auto canvases = world.engine().GetModule<engine::UiModule>().SortedCanvases();
  int lastWorld = -1, firstScreen = static_cast<int>(canvases.size());
  for (int i = 0; i < static_cast<int>(canvases.size()); ++i) {
    if (canvases[i]->renderMode == engine::RenderMode::WorldSpace) lastWorld = i;
    else firstScreen = std::min(firstScreen, i);
  }
  ASSERT_GE(lastWorld, 0);
  EXPECT_LT(lastWorld, firstScreen) << "every world label comes before (under) every screen canvas";
}

}  // namespace
