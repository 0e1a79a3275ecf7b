#pragma once
// A computer-controlled rival: a character with a random name and skin and a navigation agent.
#include <memory>
#include <string>
#include <vector>

#include "game/logic/character/CharacterBase.h"
#include "game/logic/config/PlayerConfigManager.h"

namespace engine {
class NavMeshAgent;
}

class Bot : public CharacterBase {
 public:
  engine::Ref<engine::NavMeshAgent> agent;
  std::shared_ptr<PlayerConfigManager> playerConfigManager;
  std::vector<std::string> nameList{"Ethan", "Oliver", "Lucas",  "Mason", "Liam",     "Emma",  "Ava",   "Sophia",
                                    "Isabella", "Mia", "Logan", "James", "Henry", "Caleb", "Ryan",  "Ella",
                                    "Grace", "Chloe", "Zoe",    "Lily",  "Noah",     "Jack",  "Owen",  "Levi",
                                    "Luke",  "Amelia", "Nora",  "Scarlett", "Layla", "Aurora"};

  // Bots may share a name.
  std::string GetRandomName() const;

  void Awake() override;
  void Start() override;
};
