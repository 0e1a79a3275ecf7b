#include "quarrow/custom_type/SwapImageToggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace Quarrow {

void SwapImageToggle::Awake() {
  button = GetComponent<engine::Button>();
  ShowState();
  if (button) {
    engine::Ref<SwapImageToggle> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  }
}

void SwapImageToggle::OnClick() {
  isOn = !isOn;
  ShowState();
  if (onValueChanged) onValueChanged(isOn);
}

// The button's target image shows the sprite of the current state.
void SwapImageToggle::ShowState() {
  if (!button) return;
  engine::Image* image = engine::RefCast<engine::Image>(button->targetGraphic);
  if (!image) image = GetComponent<engine::Image>();
  if (image) image->sprite = isOn ? onImage : offImage;
}

}  // namespace Quarrow
