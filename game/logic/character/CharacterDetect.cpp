/*
 * Updates the flag before calling the listener on each enter or exit of a collider with the target
 * tag, so a listener that asks CheckTargetIn already gets the new answer.
 */
#include "game/logic/character/CharacterDetect.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void CharacterDetect::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(targetTag)) return;
  engine::Debug::Log("Detect Target: " + other.gameObject().name);
  detectTarget = true;
  if (detectAction) detectAction(true);
}

void CharacterDetect::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(targetTag)) return;
  detectTarget = false;
  if (detectAction) detectAction(false);
}
