#pragma once
// Handle of a timed action: disposing it stops the routine on the component that runs it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Quarrow {

class DisposableCoroutine {
 public:
  DisposableCoroutine(engine::Component& target, engine::RoutineHandle routine);
  virtual ~DisposableCoroutine() = default;

  // Stops the routine; does nothing once it has ended or its component is gone.
  virtual void Dispose();
  // True while the routine still waits.
  bool running() const { return routine.running(); }

 private:
  engine::Ref<engine::Component> target;
  engine::RoutineHandle routine;
};

}  // namespace Quarrow
