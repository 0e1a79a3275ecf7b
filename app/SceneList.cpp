#include "app/SceneList.h"

#include "engine/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace app {
namespace {

// Stand-in until the game's scenes are built: a small turntable scene.
class Spinner : public engine::Component {
 public:
  void Update() override { transform().Rotate({0, 90.f * engine::Time::deltaTime(), 0}); }
  void FixedUpdate() override {
    auto p = transform().localPosition();
    p.x += 0.01f * engine::Random::Range(-1.f, 1.f);
    transform().SetLocalPosition(p);
  }
  void HashState(engine::StateHasher& h) const override { h.AddPosition(transform().position()); }
};

engine::RectTransform& Rect(engine::GameObject* go) { return static_cast<engine::RectTransform&>(go->transform()); }

engine::GameObject* Widget(const std::string& name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
  auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  Rect(go).SetSizeDelta(size);
  Rect(go).SetAnchoredPosition(pos);
  return go;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text, int size,
                    engine::Color color) {
  auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
  auto& rt = Rect(go);
  rt.SetAnchors({0, 0}, {1, 1});
  rt.SetSizeDelta({0, 0});
  auto* t = go->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->fontStyle = engine::FontStyle::Bold;
  return t;
}

// What the window shows until the game's scenes exist: a camera over the turntable, a world
// label, a HUD button and a popup it opens.
void BuildDemoView(engine::GameObject* root, const std::vector<engine::GameObject*>& spinners) {
  using namespace engine;
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->AddComponent<Camera>();
  camGo->transform().SetPosition({3, 5, -9});
  camGo->transform().LookAt({3, 0.5f, 0});

  auto* floor = CreatePrimitive(PrimitiveType::Plane, "Floor", &root->transform());
  floor->GetComponent<MeshRenderer>()->color = Color(0.55f, 0.75f, 0.45f);
  const PrimitiveType shapes[] = {PrimitiveType::Capsule, PrimitiveType::Sphere, PrimitiveType::Cube, PrimitiveType::Cylinder};
  const Color colours[] = {{0.95f, 0.45f, 0.3f}, {0.3f, 0.6f, 0.95f}, {0.95f, 0.8f, 0.25f}, {0.7f, 0.4f, 0.9f}};
  for (size_t i = 0; i < spinners.size() && i < 4; ++i) {
    auto* body = CreatePrimitive(shapes[i], "Body", &spinners[i]->transform());
    body->transform().SetLocalPosition({0, shapes[i] == PrimitiveType::Sphere || shapes[i] == PrimitiveType::Cube ? 0.5f : 1.f, 0});
    body->GetComponent<MeshRenderer>()->color = colours[i];
  }
  if (!spinners.empty()) {
    auto* anim = spinners[0]->AddComponent<Animator>();
    anim->SetFloat("MoveSpeed", 10);
    auto* outline = spinners[1 % spinners.size()]->AddComponent<Outline>();
    outline->OutlineColor = Color(0, 1, 0, 1);
    outline->OutlineMode = Outline::Mode::OutlineVisible;
    outline->OutlineWidth = 3;
    auto* fx = GameObject::Create("Sparkles", &spinners.back()->transform());
    fx->transform().SetLocalPosition({0, 2.2f, 0});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->loop = true;
    ps->playOnAwake = true;
  }

  // A label in the world over the first spinner.
  auto* worldLabel = GameObject::CreateWith<RectTransform>("World Label", &root->transform());
  Rect(worldLabel).SetSizeDelta({300, 80});
  worldLabel->transform().SetLocalPosition({0, 2.8f, 0});
  worldLabel->transform().SetLocalScale(Vector3(0.01f));
  worldLabel->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  auto* plate = worldLabel->AddComponent<Image>();
  plate->color = Color(0, 0, 0, 0.45f);
  plate->raycastTarget = false;
  Label("Name", &worldLabel->transform(), "Pet Heist", 44, Color::white())->raycastTarget = false;

  // HUD: a button that opens the popup.
  auto* hud = GameObject::CreateWith<RectTransform>("HUD");
  hud->AddComponent<Canvas>();
  auto* btn = Widget("BtnShop", &hud->transform(), {-40, 60}, {220, 80});
  Rect(btn).SetAnchors({1, 0}, {1, 0});
  Rect(btn).SetPivot({1, 0});
  Rect(btn).SetAnchoredPosition({-40, 40});
  btn->AddComponent<Image>()->color = Color(0.98f, 0.62f, 0.1f);
  auto* button = btn->AddComponent<Button>();
  Label("Text", &btn->transform(), "SHOP", 32, Color::white());

  auto* popupCanvas = GameObject::CreateWith<RectTransform>("Popup");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 10;
  auto* backdrop = GameObject::CreateWith<RectTransform>("Backdrop", &popupCanvas->transform());
  Rect(backdrop).SetAnchors({0, 0}, {1, 1});
  Rect(backdrop).SetSizeDelta({0, 0});
  backdrop->AddComponent<Image>()->color = Color(0, 0, 0, 0.35f);
  auto* panel = Widget("Panel", &backdrop->transform(), {0, 0}, {520, 300});
  panel->AddComponent<Image>()->color = Color(0.97f, 0.95f, 0.9f);
  auto* title = Widget("Title", &panel->transform(), {0, 70}, {480, 60});
  auto* titleText = title->AddComponent<Text>();
  titleText->text = "Welcome!";
  titleText->fontSize = 40;
  titleText->fontStyle = FontStyle::Bold;
  auto* close = Widget("BtnClose", &panel->transform(), {0, -70}, {200, 70});
  close->AddComponent<Image>()->color = Color(0.25f, 0.7f, 0.35f);
  auto* closeButton = close->AddComponent<Button>();
  Label("Text", &close->transform(), "OK", 30, Color::white());
  Ref<GameObject> popup(popupCanvas);
  closeButton->onClick.AddListener([popup] {
    if (popup) popup->SetActive(false);
  });
  button->onClick.AddListener([popup] {
    if (popup) popup->SetActive(true);
  });
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::ClearScenes();
  engine::SceneManager::AddScene("Demo", [] {
    auto* root = engine::GameObject::Create("Demo");
    std::vector<engine::GameObject*> spinners;
    for (int i = 0; i < 4; ++i) {
      auto* go = engine::GameObject::Create("Spinner " + std::to_string(i), &root->transform());
      go->transform().SetLocalPosition({float(i) * 2.f, 0, 0});
      go->AddComponent<Spinner>();
      spinners.push_back(go);
    }
    BuildDemoView(root, spinners);
  });
}

bool TapMapCard(int) { return false; }

}  // namespace app
