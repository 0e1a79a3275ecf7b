/*
 * Holds refs to one bar and two texts; no health is kept here, so callers must pass it at each
 * change.
 */
#pragma once
// A character's name and health bar.
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}
class MyProgressBar;

class CharacterInfo : public engine::Component {
 public:
  engine::Ref<MyProgressBar> hpBar;
  engine::Ref<engine::Text> textHp;
  engine::Ref<engine::Text> textName;

  void Init(const std::string& name, float hp);
  void UpdateHPBar(float currentHP, float maxHP);
  void SetFullHPBar();
};
