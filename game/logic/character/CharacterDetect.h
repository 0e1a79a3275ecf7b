#pragma once
// Reports whether a collider of the target tag stands in this object's trigger.
#include <functional>
#include <string>

#include "engine/core/Component.h"

class CharacterDetect : public engine::Component {
 public:
  std::string targetTag;
  bool detectTarget = false;
  std::function<void(bool)> detectAction;

  void ListenDetect(std::function<void(bool)> action) { detectAction = std::move(action); }
  bool CheckTargetIn() const { return detectTarget; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
