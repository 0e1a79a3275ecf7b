/*
 * Folds scene name, frame count and active components' state into one hash; the order of visits
 * affects the result.
 */
#include "engine/core/StateHasher.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

uint64_t HashWorldState() {
  StateHasher h;
  Engine& e = Engine::Get();
  h.Add(e.activeScene().name());
  h.Add(Time::frameCount());
  e.ForEachComponent([&](Component& c) {
    if (c.gameObject().activeInHierarchy()) c.HashState(h);
  });
  return h.value();
}

}  // namespace engine
