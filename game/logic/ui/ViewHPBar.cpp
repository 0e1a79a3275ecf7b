/*
 * Each frame places the label at its start position or at the fallback place, depending on the
 * main camera's view.
 */
#include "game/logic/ui/ViewHPBar.h"

#include "engine/render/Camera.h"

void ViewHPBar::Update() {
  if (!checkViewInScreen || changeToNewPos == engine::Vector3(0)) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // Tests startPos, not the current position, which may be the fallback.
  engine::Vector3 v = cam->WorldToViewportPoint(startPos);
  if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0)
    transform().SetPosition(startPos);
  else
    transform().SetLocalPosition(changeToNewPos);
}
