#pragma once
// The HUD's coin label. The flying "+N"/"-N" texts come with the HUD widgets.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class ViewCoin : public engine::Component {
 public:
  engine::Ref<engine::Text> textTrophy;

  void UpdateView(int64_t coin, int64_t dCoin);
};
