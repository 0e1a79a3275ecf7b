#pragma once
// Base of everything a scene owns, and the weak handle every stored reference uses.
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

// Shared between an object and the handles to it; `alive` drops when the object is destroyed.
struct Lifeline {
  bool alive = true;
};

class Object {
 public:
  Object() : life_(std::make_shared<Lifeline>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<Lifeline>& lifeline() const { return life_; }
  bool alive() const { return life_->alive; }

 private:
  std::shared_ptr<Lifeline> life_;
};

// A weak handle: reads as empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) life_ = p->lifeline();
  }
  Ref(T& p) : Ref(&p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }

  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, T* b) { return a.get() == b; }

 private:
  template <class>
  friend class Ref;
  std::shared_ptr<Lifeline> life_;
  T* ptr_ = nullptr;
};

// Reads a handle as a raw pointer of a derived type, or null.
template <class T, class U>
T* RefCast(const Ref<U>& r) {
  return dynamic_cast<T*>(r.get());
}

}  // namespace engine
