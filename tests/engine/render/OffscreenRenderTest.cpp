// Draws a small scene into an offscreen GL window and checks what lands on the pixels.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "support/Offscreen.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// The cast is unchecked, so pass only objects made with CreateWith<RectTransform>; an object with
// a plain transform would be read as the wrong type.
RectTransform& R(GameObject* go) { return static_cast<RectTransform&>(go->transform()); }

// Takes the centre in screen pixels from the bottom left of a 1280x720 screen, the same convention
// Pixel uses, and turns it into an offset from the middle: {1100, 100} becomes {460, -260}. A test
// can therefore place a panel and sample it with the same numbers.
GameObject* Panel(Transform* parent, Vector2 centre, Vector2 size, Color c) {
  auto* go = GameObject::CreateWith<RectTransform>("Panel", parent);
  R(go).SetSizeDelta(size);
  R(go).SetAnchoredPosition(centre - Vector2(640, 360));
  go->AddComponent<Image>()->color = c;
  return go;
}

// Gives a test a world whose renderer draws into an offscreen window. Both are held by pointer so
// that TearDown can destroy them in a fixed order.
class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<testing_support::TestWorld>();
    std::string error;
    window = testing_support::OpenOffscreenWindow("test", &error);
    // The skip returns from SetUp and the test body is not run, but TearDown still is, with a null
    // window.
    if (!window) GTEST_SKIP() << "no offscreen GL: " << error;
    ASSERT_TRUE(world->engine().GetModule<Renderer>().AttachWindow(window.get(), &error)) << error;
    world->engine().GetModule<UiModule>();
  }
  void TearDown() override {
    // Detach while the window still exists, so the renderer is not left attached to a destroyed
    // one. The window is null when SetUp skipped.
    if (window) world->engine().GetModule<Renderer>().DetachWindow();
    window.reset();
    world.reset();
    // Screen is static state and would otherwise carry this window's values into the next test.
    Screen::Reset();
  }
  // RGB at a pixel measured from the bottom left, as the screen convention has it.
  std::array<int, 3> Pixel(int x, int y) {
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    auto png = std::filesystem::temp_directory_path() / ("petheist-offscreen-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(world->engine().GetModule<Renderer>().SaveScreenshot(png.string()));
    int w, h, n;
    // The final 3 asks for RGB whatever the file stores, so the index below can count three bytes
    // per pixel; n only receives the file's own channel count.
    unsigned char* px = stbi_load(png.string().c_str(), &w, &h, &n, 3);
    std::filesystem::remove(png);
    if (!px) return {-1, -1, -1};
    // Image rows run from the top down while y counts from the bottom, hence the flip. In a
    // 1280x720 picture, pixel (1100, 100) lies in row 619 and its red byte is at (619 * 1280 +
    // 1100) * 3 = 2380260.
    size_t i = (size_t(h - 1 - y) * w + x) * 3;
    // Copied out before the free, since px is invalid after it.
    std::array<int, 3> rgb{px[i], px[i + 1], px[i + 2]};
    stbi_image_free(px);
    return rgb;
  }
  std::unique_ptr<testing_support::TestWorld> world;
  std::unique_ptr<Window> window;
};

// Puts a cube, an outlined sphere, a button and a popup into one frame and samples a pixel of
// each. World positions are projected through the camera itself, so the sample points follow its
// field of view instead of being fixed numbers.
TEST_F(OffscreenRender, PrimitivesWidgetsAndPopupLandWhereProjected) {
  auto* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 1);
  camGo->transform().SetPosition({0, 0, -10});
  auto* cube = CreatePrimitive(PrimitiveType::Cube);
  cube->GetComponent<MeshRenderer>()->color = Color(1, 0, 0);
  cube->transform().SetPosition({-3, 0, 0});
  auto* ball = CreatePrimitive(PrimitiveType::Sphere);
  ball->transform().SetPosition({3, 0, 0});
  // The unit sphere is 1 across, so scale 2 gives radius 1 and puts its right edge at x = 4, the
  // point projected as ballEdge below.
  ball->transform().SetLocalScale(Vector3(2));
  auto* outline = ball->AddComponent<Outline>();
  outline->OutlineColor = Color(0, 1, 0);
  outline->OutlineWidth = 6;
  // HUD button bottom right, and a popup with its dimming backdrop over everything.
  auto* hud = GameObject::CreateWith<RectTransform>("HUD");
  hud->AddComponent<Canvas>();
  Panel(&hud->transform(), {1100, 100}, {200, 80}, Color(1, 1, 0))->AddComponent<Button>();
  auto* popup = GameObject::CreateWith<RectTransform>("Popup");
  // The higher order draws the popup's backdrop over the HUD; without it the button would not come
  // out dimmed.
  popup->AddComponent<Canvas>()->sortingOrder = 5;
  Panel(&popup->transform(), {640, 360}, {1280, 720}, Color(0, 0, 0, 0.5f));
  Panel(&popup->transform(), {640, 600}, {300, 100}, Color(1, 1, 1));
  world->Step(2);

  Vector3 cubeAt = cam->WorldToScreenPoint(cube->transform().position());
  Vector3 ballAt = cam->WorldToScreenPoint(ball->transform().position());
  Vector3 ballEdge = cam->WorldToScreenPoint({4, 0, 0});
  auto cubePx = Pixel(int(cubeAt.x), int(cubeAt.y));
  // Bottom middle of the screen, where only the clear colour lies under the backdrop.
  auto bg = Pixel(640, 20);
  auto button = Pixel(1100, 100);
  auto panel = Pixel(640, 600);
  // The silhouette reaches a few pixels past the projected equator point; the 6 px rim beyond it.
  auto rim = Pixel(int(ballEdge.x) + 8, int(ballAt.y));
  // 20 px out is well past the 6 px outline, so the background must be back here.
  auto past = Pixel(int(ballEdge.x) + 20, int(ballAt.y));
  // Under the half-black backdrop: red cube, blue sky, yellow button at half strength.
  EXPECT_GT(cubePx[0], 60);
  EXPECT_LT(cubePx[2], 30);
  EXPECT_LT(bg[0], 20);
  // Half of 255 is 127.5; the tolerance of 6 leaves room for rounding in the blend.
  EXPECT_NEAR(bg[2], 128, 6);
  EXPECT_NEAR(button[0], 128, 6);
  EXPECT_NEAR(button[1], 128, 6);
  EXPECT_LT(button[2], 10);
  // The white panel is added after the backdrop on the same canvas, so it is drawn over it and
  // keeps its full colour.
  EXPECT_EQ(panel, (std::array<int, 3>{255, 255, 255}));
  // Just outside the sphere's silhouette: the outline's green.
  EXPECT_GT(rim[1], 100);
  EXPECT_LT(rim[0], 30);
  EXPECT_EQ(past, bg);

  // With the popup off, the same button pixel returns to full yellow, which shows that the half
  // strength came from the backdrop and not from the button.
  popup->SetActive(false);
  world->Step();
  EXPECT_EQ(Pixel(1100, 100), (std::array<int, 3>{255, 255, 0}));
}

// A shape must not be dropped because its centre is out of view or because it covers only a few
// pixels.
TEST_F(OffscreenRender, ShapesReachingIntoTheViewAndSmallFarOnesAreDrawn) {
  auto* camGo = GameObject::Create("Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = Color(0, 0, 1);
  camGo->transform().SetPosition({0, 0, -10});
  // Centres outside the view, bodies reaching into it at the left and right edges.
  auto* ball = CreatePrimitive(PrimitiveType::Sphere);
  ball->GetComponent<MeshRenderer>()->color = Color(1, 0, 0);
  ball->transform().SetPosition({-12, 0, 0});
  // Radius 3 around x = -12, so the ball spans -15 to -9 and only its right part reaches into the
  // picture.
  ball->transform().SetLocalScale(Vector3(6));
  auto* beam = CreatePrimitive(PrimitiveType::Cube);
  beam->GetComponent<MeshRenderer>()->color = Color(1, 1, 0);
  beam->transform().SetPosition({25, 2, 0});
  // 40 long around x = 25, so the beam spans 5 to 45 and enters from the right.
  beam->transform().SetLocalScale({40, 0.5f, 0.5f});
  // A few pixels across, far away.
  auto* far = CreatePrimitive(PrimitiveType::Sphere);
  far->GetComponent<MeshRenderer>()->color = Color(0, 1, 0);
  // 210 units from the camera at a diameter of 3.
  far->transform().SetPosition({0, 0, 200});
  far->transform().SetLocalScale(Vector3(3));
  world->Step(2);

  // This point lies about 2.45 from the ball's centre, inside its radius of 3, so the pixel is
  // covered by the ball.
  Vector3 ballIn = cam->WorldToScreenPoint({-9.6f, 0, -0.5f});
  // On the beam's front face, one unit in from its left end.
  Vector3 beamIn = cam->WorldToScreenPoint({6, 2, -0.25f});
  Vector3 farAt = cam->WorldToScreenPoint(far->transform().position());
  // Makes sure the sample is inside the picture and close to its left edge; elsewhere it would not
  // test a shape cut by the border.
  ASSERT_LT(ballIn.x, 40);
  ASSERT_GT(ballIn.x, 0);
  auto ballPx = Pixel(int(ballIn.x), int(ballIn.y));
  auto beamPx = Pixel(int(beamIn.x), int(beamIn.y));
  auto farPx = Pixel(int(farAt.x), int(farAt.y));
  // The bounds are loose on purpose of shade: they only tell each shape's colour from the blue
  // background.
  EXPECT_GT(ballPx[0], 60);
  EXPECT_LT(ballPx[2], 30);
  EXPECT_GT(beamPx[0], 60);
  EXPECT_GT(beamPx[1], 60);
  EXPECT_LT(beamPx[2], 30);
  EXPECT_GT(farPx[1], 60);
  EXPECT_LT(farPx[2], 30);
}

}  // namespace
