#include "quarrow/DisposableCoroutine.h"

namespace Quarrow {

DisposableCoroutine::DisposableCoroutine(engine::Component& t, engine::RoutineHandle r)
    : target(&t), routine(std::move(r)) {}

void DisposableCoroutine::Dispose() {
  // A destroyed component has already ended its routines.
  if (engine::Component* c = target.get()) {
    if (routine.running()) c->StopCoroutine(routine);
  }
}

}  // namespace Quarrow
