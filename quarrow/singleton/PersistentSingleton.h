#pragma once
// Base of a singleton that lives for the whole run:
// `class Store : public Quarrow::PersistentSingleton<Store>, public Quarrow::ICanInit`.
// The first component of the kind moves to the scene root and survives scene loads; later ones
// destroy their own object. Init runs once, and again after any component of the kind was
// destroyed (a duplicate included).
#include <type_traits>

#include "engine/core/Engine.h"
#include "quarrow/singleton/ICanInit.h"

namespace Quarrow {

template <class T>
class PersistentSingleton : public engine::Component {
 public:
  // The registered instance as it stands: no search, no Init.
  static T* IRaw() { return _instance.get(); }
  // The registered instance, found in the loaded scenes when there is none, set up by Init
  // unless it already was.
  static T* I() {
    if (!_instance && engine::Engine::Exists()) _instance = engine::FindActive<T>();
    CheckAndInit();
    return _instance.get();
  }

  void Awake() override {
    if (_instance && _instance.get() != this) {
      engine::Destroy(&gameObject());
      return;
    }
    _instance = static_cast<T*>(this);
    transform().SetParent(nullptr, true);
    engine::DontDestroyOnLoad(gameObject());
    CheckAndInit();
  }

  void OnDestroy() override { initialized = false; }

 protected:
  PersistentSingleton() {
    static_assert(std::is_base_of_v<ICanInit, T>, "a persistent singleton implements ICanInit");
  }

  static void CheckAndInit() {
    if (!initialized && _instance) {
      initialized = true;
      static_cast<ICanInit*>(_instance.get())->Init();
    }
  }

  static inline engine::Ref<T> _instance;
  static inline bool initialized = false;
};

}  // namespace Quarrow
