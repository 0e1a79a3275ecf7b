#pragma once
// Marks the root of a skin template: where its animator and its hand are.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
}

class PlayerModel : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Transform> weaponParent;
};
