/*
 * Builds the SDK's two scenes in code, with Register giving the engine a name and a builder for
 * each. Both builders make the camera and the canvas first, then place labels and buttons through
 * helpers that rest on Rect, and add the components that run the scene. A position is an offset
 * from the centre of the parent.
 */
#include "sdk/scene/SdkScenes.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "sdk/OrvaneLogger.h"
#include "sdk/ServerLogger.h"
#include "sdk/adjust/AdjustLogger.h"
#include "sdk/firebase/FirebaseLogger.h"
#include "sdk/scene/SceneManager.h"
#include "sdk/scene/SplashScene.h"
#include "sdk/test/TestScene.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Serves as both anchors and as the pivot, so a position runs from the parent's centre to the
// rect's own centre.
const Vector2 kCenter{0.5f, 0.5f};
const Color kBackground(0.12f, 0.14f, 0.2f, 1);
const Color kButton(0.95f, 0.62f, 0.18f, 1);

void AddCamera() {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition({0, 0, -10});
}

GameObject* Rect(const std::string& name, engine::Transform* parent, Vector2 position, Vector2 size) {
  auto* go = GameObject::CreateWith<RectTransform>(name, parent);
  // The cast holds because CreateWith<RectTransform> has just given this object that type of
  // transform.
  auto* rt = static_cast<RectTransform*>(&go->transform());
  rt->SetAnchors(kCenter, kCenter);
  rt->SetPivot(kCenter);
  // With both anchors at one point the size delta is the whole size: {460, 80} is 460 by 80
  // whatever the parent measures.
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

engine::Transform& Canvas() {
  auto* canvas = GameObject::CreateWith<RectTransform>("Canvas");
  canvas->AddComponent<engine::Canvas>();
  // Made before the labels and buttons, so it comes first among the canvas's children.
  auto* bg = Rect("Background", &canvas->transform(), {0, 0}, {0, 0});
  auto* rt = static_cast<RectTransform*>(&bg->transform());
  // Replaces the centred anchors from Rect. Stretched to the parent's corners with a size delta of
  // zero, the background covers the canvas at any size.
  rt->SetAnchors({0, 0}, {1, 1});
  bg->AddComponent<engine::Image>()->color = kBackground;
  return canvas->transform();
}

engine::Text* Label(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size,
                    const std::string& text, int fontSize, Color color = Color::white()) {
  auto* t = Rect(name, &parent, position, size)->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  // The label lets pointer hits through, so a press on a caption reaches the button and not its
  // text.
  t->raycastTarget = false;
  return t;
}

engine::Button* Button(const std::string& name, engine::Transform& parent, Vector2 position, const std::string& caption) {
  const Vector2 size{460, 80};
  auto* go = Rect(name, &parent, position, size);
  go->AddComponent<engine::Image>()->color = kButton;
  auto* button = go->AddComponent<engine::Button>();
  Label("Text", go->transform(), {0, 0}, size, caption, 28)->fontStyle = engine::FontStyle::Bold;
  return button;
}

}  // namespace

namespace Orvane {

void SdkScenes::Register() {
  engine::SceneManager::AddScene(kSplash, [] { BuildSplash(); });
  engine::SceneManager::AddScene(kTest, [] { BuildTest(); });
}

void SdkScenes::BuildSplash() {
  AddCamera();
  engine::Transform& canvas = Canvas();
  Label("Title", canvas, {0, 60}, {900, 120}, "ORVANE SDK", 80);
  Label("Loading", canvas, {0, -60}, {600, 60}, "Loading ...", 32);
  auto* splash = GameObject::Create("OrvaneSplash");
  splash->AddComponent<Orvane::SplashScene>();
  // This is the SDK's own SceneManager component, not the engine::SceneManager that Register and
  // SplashScene call.
  splash->AddComponent<Orvane::SceneManager>();
}

void SdkScenes::BuildTest() {
  AddCamera();
  engine::Transform& canvas = Canvas();
  Label("Title", canvas, {0, 280}, {900, 80}, "ORVANE SDK TEST", 48);
  auto* test = GameObject::Create("TestScene")->AddComponent<OrvaneTest::TestScene>();
  // TestScene::Awake hooks up only the buttons it finds set, so these have to be assigned before
  // it runs. Rows are 100 apart and 80 high, which leaves gaps of 20: this one spans 130 to 210,
  // the next 30 to 110.
  test->btnTestShowInterstitial = Button("BtnTestShowInterstitial", canvas, {0, 170}, "SHOW INTERSTITIAL");
  test->btnTestShowRewarded = Button("BtnTestShowRewarded", canvas, {0, 70}, "SHOW REWARDED");
  test->btnTestShowCollap = Button("BtnTestShowCollap", canvas, {0, -30}, "SHOW COLLAPSIBLE");
  test->btnTestHideCollap = Button("BtnTestHideCollap", canvas, {0, -130}, "HIDE COLLAPSIBLE");
  auto* field = Rect("InputSize", &canvas, {0, -240}, {460, 64});
  field->AddComponent<engine::Image>()->color = Color(0.95f, 0.95f, 0.95f, 1);
  // 440 wide inside a field of 460, so the text keeps (460 - 440) / 2 = 10 units from each side.
  test->inputSize = Label("Text", field->transform(), {0, 0}, {440, 64}, "50", 28, Color(0.2f, 0.2f, 0.2f, 1));

  // The logger fan-out with its two back ends, collected in component order.
  auto* loggers = GameObject::Create("OrvaneLogger");
  loggers->AddComponent<OrvaneLogger>();
  loggers->AddComponent<FirebaseLogger>();
  loggers->AddComponent<AdjustLogger>();

  // The socket session logger: opens a session with the configured server when it starts.
  GameObject::Create("ServerLogger")->AddComponent<ServerLogger>()->autoConnect = true;
}

}  // namespace Orvane
