#pragma once
// Turns the object's button into an on/off toggle that shows one of two sprites and reports
// each change made by a click.
#include <functional>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Quarrow {

class SwapImageToggle : public engine::Component {
 public:
  using RequiredComponents = std::tuple<engine::Button*>;

  bool isOn = true;
  std::string onImage;   // sprite shown while on
  std::string offImage;  // sprite shown while off
  // Called with the new state after each click.
  std::function<void(bool)> onValueChanged;
  engine::Ref<engine::Button> button;

  void Awake() override;

 private:
  void OnClick();
  void ShowState();
};

}  // namespace Quarrow
