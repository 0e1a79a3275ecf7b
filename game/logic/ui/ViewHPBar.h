#pragma once
// A world label that moves to a fixed local place while its own spot is out of the view.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class ViewHPBar : public engine::Component {
 public:
  bool checkViewInScreen = false;
  engine::Vector3 changeToNewPos{0};  // zero: never moves
  engine::Vector3 startPos{0};

  void Start() override { startPos = transform().position(); }
  void Update() override;
};
