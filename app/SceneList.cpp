#include "app/SceneList.h"

#include "engine/Engine.h"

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

}  // namespace

void RegisterScenes() {
  engine::SceneManager::ClearScenes();
  engine::SceneManager::AddScene("Demo", [] {
    auto* root = engine::GameObject::Create("Demo");
    for (int i = 0; i < 4; ++i) {
      auto* go = engine::GameObject::Create("Spinner " + std::to_string(i), &root->transform());
      go->transform().SetLocalPosition({float(i) * 2.f, 0, 0});
      go->AddComponent<Spinner>();
    }
  });
}

bool TapMapCard(int) { return false; }

}  // namespace app
