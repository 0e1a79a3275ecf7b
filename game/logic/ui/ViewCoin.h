#pragma once
// The HUD's coin label, with a "+N" / "-N" text flying off it at each change.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Graphic.h"

class ViewCoin : public engine::Component {
 public:
  engine::Ref<engine::Text> textTrophy;
  engine::Prefab addCoinTextPrefab;  // one flying text: an object with a text label
  engine::Ref<engine::Transform> flyTextParent;

  void UpdateView(int64_t coin, int64_t dCoin);
  void ShowAddCoinText(const std::string& text);
};
