#pragma once
// Base of a scene singleton: `class Hud : public Quarrow::Singleton<Hud>`. The first component
// of the kind to be created registers itself; a later one destroys its own object.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quarrow {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered instance; when there is none, the first active T of the loaded scenes
  // (or null).
  static T* I() {
    if (!_instance && engine::Engine::Exists()) _instance = engine::FindActive<T>();
    return _instance.get();
  }

  void Awake() override {
    if (_instance && _instance.get() != this) {
      engine::Destroy(&gameObject());
      engine::Debug::LogError("2 instances of " + engine::TypeOf<T>().name() + " destroy 1");
      return;
    }
    _instance = static_cast<T*>(this);
  }

 protected:
  Singleton() = default;

  static inline engine::Ref<T> _instance;
};

}  // namespace Quarrow
