/*
 * Forwards a component's calls to the object that holds it and to the Engine singleton. Identity
 * queries read the GameObject, so they need one attached; switching on or off is reported to the
 * engine, and coroutines go to its scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentFlags.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(const std::string& t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (gameObject_)
    Transform::TouchHierarchy(gameObject_->transform());
  else
    Transform::TouchHierarchy();
  // The new flag is already stored and the hierarchy touched by now, so a component that has not
  // awoken, or whose object is missing or inactive, keeps its setting without an enable or disable
  // call from here.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (on)
    Engine::Get().EnableComponent(*this);
  else
    Engine::Get().DisableComponent(*this);
}

uint32_t Component::ObjectFlags() const {
  using namespace component_flags;
  return ComponentFlags() | ((triggers_ & TriggerBit(TriggerCallback::Enter)) ? kTriggerEnter : 0) |
         ((triggers_ & TriggerBit(TriggerCallback::Stay)) ? kTriggerStay : 0) |
         ((triggers_ & TriggerBit(TriggerCallback::Exit)) ? kTriggerExit : 0);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  return Engine::Get().scheduler().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { Engine::Get().scheduler().StopRoutine(handle); }

void Component::StopAllCoroutines() { Engine::Get().scheduler().StopRoutinesOf(*this); }

}  // namespace engine
