#pragma once
// A booster's "+N%" label and a bar that drains over the booster's duration.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class ViewBoosterCountDown : public engine::Component {
 public:
  engine::Ref<engine::Text> textUpPercent;
  engine::Ref<engine::Image> imgFill;

  void StartCoundDown(float upPercent, float duration, std::function<void()> completeAction = nullptr);
};
