/*
 * Shows one map as a card and enters that map on a click. Init fills the card from its config, and
 * until then a click does nothing. Map choice travels to the next scene through GameManager and
 * the save prefix.
 */
#include "game/logic/home/ItemMiniGame.h"

#include <cctype>

#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/AppUtils.h"
#include "game/logic/GameManager.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void ItemMiniGame::Awake() {
  if (btnGame) btnGame->onClick.AddListener([this] { OnClick(); });
}

void ItemMiniGame::Init(std::shared_ptr<MiniGameConfig> miniGameConfig) {
  config = std::move(miniGameConfig);
  if (!config) return;
  if (imgIcon) imgIcon->sprite = config->icon;
  if (textName) {
    std::string upper = config->name;
    // The cast to unsigned char is required, as toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    textName->text = upper;
  }
  Show(commingSoon, config->commingSoon);
  // Drawn on every Init, even without a label, so the number of random draws does not depend on
  // the card's layout.
  int n = engine::Random::Range(0, 101);
  if (textOnline) {
    textOnline->text = AppUtils::FormatNumber(static_cast<float>(config->online + n));
    textOnline->gameObject().SetActive(!config->commingSoon);
  }
  Show(iconHot, config->isHot);
  Show(iconMost, config->isMost);
  Show(iconNew, config->isNew);
}

void ItemMiniGame::OnClick() {
  if (!config || config->commingSoon) return;
  auto gm = GameManager::INSTANCE.get();
  if (!gm) return;
  // The map and the save prefix are set before the load is requested, so the new scene's
  // components find them when they wake and read their saved values.
  gm->miniGameConfig = config;
  AntiCheatPref::prefix = config->prefixPref;
  engine::SceneManager::LoadScene(config->sceneIndex);
}
