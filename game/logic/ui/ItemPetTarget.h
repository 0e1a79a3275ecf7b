#pragma once
// One pet that the next rebirth level asks for: name, rarity and icon.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/logic/config/PetConfigManager.h"

class ItemPetTarget : public engine::Component {
 public:
  engine::Ref<engine::Text> textName;
  engine::Ref<engine::Text> textType;
  engine::Ref<engine::Image> icon;

  void Init(const PetConfig& petConfig);
};
