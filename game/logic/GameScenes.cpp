#include "game/logic/GameScenes.h"

#include <algorithm>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"
#include "game/common/AntiCheatPref.h"
#include "game/common/IconShape.h"
#include "game/common/UiFactory.h"
#include "game/common/sound/BtnOnOffSound.h"
#include "game/common/sound/Sound.h"
#include "game/common/sound/SoundManager.h"
#include "game/logic/GameManager.h"
#include "game/logic/GameScene.h"
#include "game/logic/GameTest.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/room/RoomManager.h"
#include "game/logic/ui/HudBuilder.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/Layers.h"
#include "engine/render/FollowCameraRig.h"
#include "game/logic/camera/CameraDrag.h"
#include "game/logic/camera/CameraManager.h"
#include "game/logic/character/CharacterTemplate.h"
#include "game/logic/character/player/Player.h"
#include "game/logic/character/player/PlayerControl.h"
#include "game/logic/weapon/WeaponManager.h"
#include "game/logic/weapon/WeaponTemplate.h"
#include "game/logic/SplashScene.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/home/HomeScene.h"
#include "game/logic/home/ItemMiniGame.h"
#include "game/logic/map/MapTemplateFactory.h"
#include "game/logic/ui/GameGUI.h"
#include "game/logic/ui/ViewCoin.h"
#include "game/logic/ui/ViewSetting.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kCenter{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1.f};
const Vector2 kTopLeft{0.f, 1.f};
const Vector2 kTopRight{1.f, 1.f};
const Vector2 kBottom{0.5f, 0.f};

// The player's body as the camera sees it: the collider's radius with the skin's arms, and the
// top of the head above the feet.
constexpr float kPlayerClearRadius = 0.65f;
constexpr float kPlayerTop = 2.5f;
constexpr float kCameraTargetHeight = 1.6f;
constexpr float kDragDegreesPerSecond = 90.f / (2.5f * 20.f) * 60.f;  // 108
constexpr float kDragOrbitsPerSecond = 0.5f / (2.5f * 20.f) * 60.f;   // 0.6

struct SoundSpec {
  const char* name;
  bool music;
  float volume;
};
const SoundSpec kSounds[] = {{"Music", true, 0.5f}, {"Click", false, 1}, {"Buy", false, 1},  {"Sell", false, 1},
                             {"Coin", false, 1},    {"Lock", false, 1},  {"Hit", false, 1}, {"Attack", false, 1}};

void AddSoundManager() {
  auto* go = GameObject::Create("SoundManager");
  go->AddComponent<Kelmora::SoundManager>();
  for (const auto& spec : kSounds) {
    auto* child = GameObject::Create(spec.name, &go->transform());
    auto* source = child->AddComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::Get(spec.name);
    source->volume = spec.volume;
    source->loop = spec.music;
    auto* sound = child->AddComponent<Kelmora::Sound>();
    sound->isMusic = spec.music;
  }
}


void AddCamera(const engine::Vector3& position, const engine::Vector3& euler) {
  auto* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->transform().SetPosition(position);
  cam->transform().SetEulerAngles(euler);
}

std::shared_ptr<MiniGameConfigManager> Maps() { return MiniGameConfigManager::Load(GameScenes::kMapsTable); }

// 0 splash and 1 home come first, then at most one scene per map record.
int LastMapSceneIndex(const MiniGameConfigManager& maps) { return 1 + static_cast<int>(maps.listMiniGame.size()); }

}  // namespace

void GameScenes::BuildSplash() {
  auto* gm = GameObject::Create("GameManager");
  gm->AddComponent<GameManager>();
  AddSoundManager();
  AddCamera({0, 0, -10}, {0, 0, 0});

  auto* canvas = UiFactory::ScreenCanvas("Canvas");
  auto* bg = UiFactory::Image("Background", &canvas->transform(), kCenter, {0, 0}, {0, 0}, Color(0.25f, 0.55f, 0.9f, 1));
  UiFactory::Stretch(bg->gameObject());
  UiFactory::Label("Title", &canvas->transform(), kCenter, {0, 120}, {900, 140}, "PET HEIST", 96);
  auto* slider = UiFactory::Bar("Slider", &canvas->transform(), kBottom, {0, 120}, {700, 36}, Color(0.1f, 0.2f, 0.4f, 1),
                                Color(1, 0.8f, 0.2f, 1));
  auto* percent = UiFactory::Label("TextPercent", &canvas->transform(), kBottom, {0, 170}, {400, 50}, "", 32);

  auto* splash = GameObject::Create("SplashScene")->AddComponent<SplashScene>();
  splash->slider = slider;
  splash->textPercent = percent;
}

void GameScenes::RegisterCardTemplate() {
  engine::Templates::Register(kCardTemplate, [](engine::Transform* parent) {
    auto* bg = UiFactory::Image("ItemMiniGame", parent, kTopLeft, {0, 0}, {300, 400}, Color(1, 1, 1, 1));
    auto* card = bg->gameObject().AddComponent<ItemMiniGame>();
    card->btnGame = bg->gameObject().AddComponent<engine::Button>();
    card->imgIcon = UiFactory::Image("Icon", &bg->transform(), kTop, {0, -20}, {260, 220}, Color(0.8f, 0.9f, 1, 1));
    card->imgIcon->gameObject().AddComponent<IconShape>();  // the map's palette
    card->textName = UiFactory::Label("TextName", &bg->transform(), kBottom, {0, 100}, {280, 50}, "", 30,
                                      Color(0.2f, 0.2f, 0.3f, 1));
    card->textOnline = UiFactory::Label("TextOnline", &bg->transform(), kBottom, {0, 50}, {280, 40}, "", 24,
                                        Color(0.2f, 0.6f, 0.2f, 1));
    auto* soon = UiFactory::Label("CommingSoon", &bg->transform(), kCenter, {0, 60}, {280, 60}, "COMING SOON", 32,
                                  Color(1, 0.4f, 0.2f, 1));
    card->commingSoon = &soon->gameObject();
    soon->fontStyle = engine::FontStyle::Bold;
    soon->outlineColor = Color(1, 1, 1, 0.9f);
    card->iconHot = &UiFactory::Label("IconHot", &bg->transform(), kTopLeft, {8, -8}, {90, 36}, "HOT", 22,
                                      Color(1, 0.3f, 0.2f, 1))->gameObject();
    card->iconMost = &UiFactory::Label("IconMost", &bg->transform(), kTopLeft, {8, -48}, {90, 36}, "TOP", 22,
                                       Color(1, 0.7f, 0.1f, 1))->gameObject();
    card->iconNew = &UiFactory::Label("IconNew", &bg->transform(), kTopRight, {-8, -8}, {90, 36}, "NEW", 22,
                                      Color(0.2f, 0.7f, 1, 1))->gameObject();
    // The badges stand over the map's picture: bold, with a light outline.
    for (engine::GameObject* badge : {card->iconHot.get(), card->iconMost.get(), card->iconNew.get()}) {
      auto* t = badge->GetComponent<engine::Text>();
      t->fontStyle = engine::FontStyle::Bold;
      t->outlineColor = Color(1, 1, 1, 0.9f);
    }
    return &bg->gameObject();
  });
}

void GameScenes::BuildHome() {
  AddCamera({0, 0, -10}, {0, 0, 0});
  auto* canvas = UiFactory::ScreenCanvas("Canvas");
  auto* bg = UiFactory::Image("Background", &canvas->transform(), kCenter, {0, 0}, {0, 0}, Color(0.3f, 0.65f, 0.95f, 1));
  UiFactory::Stretch(bg->gameObject());
  UiFactory::Label("Title", &canvas->transform(), kTop, {0, -30}, {900, 90}, "CHOOSE A MAP", 56);
  auto* list = UiFactory::Rect("ListGame", &canvas->transform(), kCenter, {0, -20}, {1100, 420});
  auto* layout = list->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 40;
  layout->childAlignment = engine::TextAnchor::MiddleCenter;
  auto* settings = UiFactory::Button("BtnSetting", &canvas->transform(), kTopRight, {-20, -20}, {90, 90},
                                     Color(0.2f, 0.5f, 0.95f, 1), "", 40);
  settings->gameObject().GetComponent<engine::Image>()->sprite = "Knob";
  auto* menu = UiFactory::Image("Icon", &settings->transform(), kCenter, {0, 0}, {90, 90}, Color::white(), "icon_settings");
  menu->raycastTarget = false;
  menu->gameObject().AddComponent<IconShape>();
  auto* view = HudBuilder::BuildViewSetting(&HudBuilder::BuildCanvas("Popups", 20)->transform(), false);

  auto* home = GameObject::Create("HomeScene")->AddComponent<HomeScene>();
  home->btnSetting = settings;
  home->miniGameConfigManager = Maps();
  home->listGame = &list->transform();
  home->itemMiniGamePrefab = {kCardTemplate};
  home->viewSetting = view;
}

void GameScenes::BuildGame() {
  // GameScene first: it creates the map (and DataManager) in its Start, which runs before the
  // HUD's Starts because starts follow creation order.
  auto* sceneRoot = GameObject::Create("GameScene");
  auto* mapParent = GameObject::Create("MapParent", &sceneRoot->transform());
  auto* scene = sceneRoot->AddComponent<GameScene>();
  scene->mapParent = &mapParent->transform();
  AddCamera({0, 55, -60}, {45, 0, 0});
  // The orbit rig follows the player once the map has made one (see the wiring below).
  GameObject* cam = engine::Engine::Get().activeScene().roots().back();
  auto* rig = cam->AddComponent<engine::FollowCameraRig>();
  rig->collideAgainst = engine::LayerMask::Of(engine::Layers::Wall);
  // Orbits (height, radius) that show the player with the room or road around it.
  rig->orbits = {{{14.f, 7.f}, {9.f, 11.f}, {3.f, 9.f}}};
  // At 60 frames a second a drag of 2.5 inches turns the view a quarter and moves it half the
  // way between the top and bottom orbits (look input: inches x lookSensitive 20 per frame).
  rig->xAxis.maxSpeed = kDragDegreesPerSecond;
  rig->yAxis.maxSpeed = kDragOrbitsPerSecond;
  cam->AddComponent<CameraManager>()->_freeLook = rig;

  // The HUD; the map template factory finds its parts by name.
  GameGUI* gui = HudBuilder::BuildGameHud();
  engine::Transform* hud = &gui->transform();
  // Touch areas under everything else of the HUD: the left half steers, the right half looks.
  auto* look = UiFactory::Image("CameraDrag", hud, {0.75f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0));
  UiFactory::StretchHalf(look->gameObject(), false);
  look->gameObject().AddComponent<CameraDrag>();
  look->transform().SetAsFirstSibling();
  auto* stickArea = UiFactory::Image("Joystick", hud, {0.25f, 0.5f}, {0, 0}, {0, 0}, Color(0, 0, 0, 0));
  UiFactory::StretchHalf(stickArea->gameObject(), true);
  stickArea->transform().SetAsFirstSibling();
  auto* stick = stickArea->gameObject().AddComponent<engine::FloatingJoystick>();
  auto* base = UiFactory::Image("Background", &stickArea->transform(), kCenter, {0, 0}, {220, 220}, Color(1, 1, 1, 0.25f));
  base->raycastTarget = false;
  auto* knob = UiFactory::Image("Handle", &base->transform(), kCenter, {0, 0}, {100, 100}, Color(1, 1, 1, 0.6f));
  knob->raycastTarget = false;
  knob->sprite = "Knob";
  stick->background = static_cast<engine::RectTransform*>(&base->transform());
  stick->handle = static_cast<engine::RectTransform*>(&knob->transform());

  if (engine::Application::developerMode()) {
    auto* panel = UiFactory::Rect("GameTest", hud, {0, 0.5f}, {10, 0}, {200, 260});
    auto* test = panel->AddComponent<GameTest>();
    test->btnAddCoin = UiFactory::Button("BtnAddCoin", &panel->transform(), kTop, {0, 0}, {190, 70},
                                         Color(0.9f, 0.9f, 0.5f, 1), "ADD COIN", 22);
    test->btnNextMap = UiFactory::Button("BtnNextMap", &panel->transform(), kTop, {0, -90}, {190, 70},
                                         Color(0.9f, 0.9f, 0.5f, 1), "NEXT MAP", 22);
    test->btnFreeAds = UiFactory::Button("BtnFreeAds", &panel->transform(), kTop, {0, -180}, {190, 70},
                                         Color(0.9f, 0.9f, 0.5f, 1), "FREE ADS", 22);
  }
}

bool GameScenes::Register() {
  engine::SceneManager::ClearScenes();
  engine::SceneManager::AddScene("Splash", [] { BuildSplash(); });
  engine::SceneManager::AddScene("Home", [] { BuildHome(); });
  RegisterCardTemplate();
  auto maps = Maps();
  if (!maps) return false;
  MapTemplateFactory::RegisterAll(*maps);
  MapTemplateFactory::ClearSceneWiring();
  // The player's controls and HUD buttons, once the map has made the player.
  MapTemplateFactory::AddSceneWiring([](GameObject&, const MapSceneParts& parts) {
    Player* player = Player::INSTANCE.get();
    if (!player) return;
    if (auto* control = player->GetComponent<PlayerControl>()) {
      control->_useMobileControl = true;
      if (parts.camera) {
        control->cam = &parts.camera->transform();
        control->_cameraManager = parts.camera->GetComponent<CameraManager>();
        if (auto* rig = parts.camera->GetComponent<engine::FollowCameraRig>()) {
          // The rig orbits the player's head, so a low wall next to the player rarely comes
          // between the two and pulls the camera in.
          auto* head = GameObject::Create("CameraTarget", &player->transform());
          head->transform().SetLocalPosition({0, kCameraTargetHeight, 0});
          rig->follow = &head->transform();
          // Never inside the player: a wall pull stops short of the body and rises over it.
          rig->bodyRadius = kPlayerClearRadius;
          rig->bodyTop = kPlayerTop - kCameraTargetHeight;
          rig->minimumDistance = 2.5f;
        }
      }
      if (parts.joystick) control->joystick = parts.joystick->GetComponent<engine::FloatingJoystick>();
      if (parts.cameraDrag) control->cameraDrag = parts.cameraDrag->GetComponent<CameraDrag>();
    }
    if (parts.hud) CharacterTemplate::BuildPlayerGUI(*player, parts.hud->transform());
  });
  // The rebirth popup and the skin shop read the map's own tables.
  MapTemplateFactory::AddSceneWiring([](GameObject& map, const MapSceneParts&) {
    if (GameGUI* gui = GameGUI::INSTANCE.get()) HudBuilder::WireMapTables(*gui, map);
  });
  // The weapon bar lives on the HUD; the map's weapon manager fills it when it starts.
  MapTemplateFactory::AddSceneWiring([](GameObject& map, const MapSceneParts& parts) {
    auto* wm = map.GetComponentInChildren<WeaponManager>();
    if (wm && parts.hud) wm->listBtnWeapon = WeaponTemplate::BuildBar(parts.hud->transform());
  });
  // Map scenes go at the indexes their records name; a gap gets an empty game scene.
  std::map<int, std::string> byIndex = MapScenes(*maps);
  for (const auto& [index, name] : byIndex) {
    while (engine::SceneManager::sceneCountInBuildSettings() < index) {
      engine::SceneManager::AddScene("Game " + std::to_string(engine::SceneManager::sceneCountInBuildSettings()),
                                     [] { BuildGame(); });
    }
    engine::SceneManager::AddScene("Game " + name, [] { BuildGame(); });
  }
  return true;
}

std::map<int, std::string> GameScenes::MapScenes(const MiniGameConfigManager& maps) {
  // An index past one scene per record is a table error: that map is left out rather than
  // filling the gap up to it.
  std::map<int, std::string> byIndex;
  const int lastIndex = LastMapSceneIndex(maps);
  for (const auto& m : maps.listMiniGame) {
    if (!m || m->commingSoon) continue;
    if (m->sceneIndex < 2 || m->sceneIndex > lastIndex) {
      engine::Debug::LogError("Maps table: map " + std::to_string(m->id) + " (" + engine::Excerpt(m->name) +
                              ") has sceneIndex " + std::to_string(m->sceneIndex) + ", outside 2.." +
                              std::to_string(lastIndex) + "; the map is left out");
      continue;
    }
    byIndex.emplace(m->sceneIndex, m->name);
  }
  return byIndex;
}

bool GameScenes::IsPlayableMap(int mapId) {
  auto maps = Maps();
  if (!maps) return false;
  for (const auto& m : maps->listMiniGame) {
    if (!m || m->id != mapId) continue;
    return !m->commingSoon && m->sceneIndex >= 2 && m->sceneIndex <= LastMapSceneIndex(*maps);
  }
  return false;
}

bool GameScenes::TapMapCard(int mapId) {
  if (!engine::Engine::Exists()) return false;
  for (auto* card : engine::Engine::Get().FindAllActive<ItemMiniGame>()) {
    if (!card->config || card->config->id != mapId) continue;
    if (card->btnGame && card->btnGame->IsInteractable()) {
      card->btnGame->onClick.Invoke();
    } else {
      card->OnClick();
    }
    return true;
  }
  return false;
}

void GameScenes::AddSummaryFields(nlohmann::ordered_json& summary) {
  auto gm = GameManager::INSTANCE.get();
  if (gm && gm->miniGameConfig) summary["map"] = gm->miniGameConfig->id;
  else summary["map"] = nullptr;
  summary["prefix"] = AntiCheatPref::prefix;
  auto dm = DataManager::INSTANCE.get();
  if (dm) {
    summary["coin"] = dm->currentCoin;
    summary["rebirth"] = dm->currentRebirth ? nlohmann::ordered_json(dm->currentRebirth->id) : nullptr;
    summary["collectedCoin"] = dm->collectedCoin;
  } else {
    summary["coin"] = nullptr;
    summary["rebirth"] = nullptr;
    summary["collectedCoin"] = nullptr;
  }
  summary["roadPets"] = PetManager::RoadPetCount();
  summary["myRoomPets"] = RoomManager::MyRoomPetCount();
  summary["pendingCoins"] = RoomManager::MyRoomPendingCoins();
  summary["botPets"] = BotManager::BotRoomPetCount();
  summary["carriedPets"] = BotManager::CarriedPetCount();
}
