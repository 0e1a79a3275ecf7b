#pragma once
// Character objects for the map templates, the tests and the benchmarks: the player's and the
// bots' characters, and a plain body for every skin of the skin table.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Bot;
class CharacterBase;
class Player;
class PlayerConfigManager;
struct PlayerModelConfig;
class PlayerGUI;

class CharacterTemplate {
 public:
  // Reach of a bot's contact trigger around its middle, beyond its capsule's 0.5.
  static constexpr float kBotTriggerRadius = 1.2f;

  // Registers, for every skin whose template name has none yet, a capsule body whose root carries
  // the PlayerModel (its animator on the root, its hand a child), in a colour of its own: skins
  // of one table never share a colour.
  static void RegisterSkins(const PlayerConfigManager& table);
  // The body colour of a registered skin (its icon shows it); grey for a skin never registered.
  static engine::Color SkinColor(const PlayerModelConfig& skin);
  static engine::GameObject* BuildSkin(engine::Transform* parent, const std::string& name, engine::Color color);

  // Root tagged "Character" on the Character layer with an upright body, a capsule, the mover
  // (PlayerControl or BotControl), "BodyParent", a default "WeaponParent" and "PetInHandPos",
  // all wired. A bot also carries its navigation agent, its BotAI and, on the child
  // "BotTrigger", its contact trigger.
  static Player* BuildPlayer(engine::Transform* parent, const std::string& name, int id);
  static Bot* BuildBot(engine::Transform* parent, const std::string& name, int id,
                       std::shared_ptr<PlayerConfigManager> skins);
  // The player's HUD: its three detectors on the character (pets, lock keys, other objects)
  // and its widgets on `canvas` with their action handlers bound; wires Player.playerGUI.
  static PlayerGUI* BuildPlayerGUI(Player& player, engine::Transform& canvas);
  // The pet detector of the player's HUD: radius and half-angle in degrees.
  static constexpr float kBuyDetectRadius = 10.f;
  static constexpr float kBuyDetectAngle = 75.f;
};
