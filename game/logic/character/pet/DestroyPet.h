#pragma once
// The road's end: removes the road pets that reach it.
#include "engine/core/Component.h"

class DestroyPet : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};
