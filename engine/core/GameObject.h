/*
 * Defines scene nodes and the typed searches over them. Components are added through AddComponent,
 * which attaches the companions a type asks for and then the component itself, along with the
 * masks worked out from its static type. Lookups walk the component list in attachment order and
 * match with dynamic_cast, while the child searches share VisitTree, which follows the links of
 * the Transform. The templates at the end give Component the same searches by forwarding to its
 * object.
 */
#pragma once
// A named node of a scene: a Transform, a tag, a layer, an active flag and components.
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Engine;

namespace detail {
void RegisterComponent(Component* c);
}

class GameObject : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene (or in the scene or template being built).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a Transform subclass (a RectTransform for widgets).
  template <class TTransform>
  static GameObject* CreateWith(std::string name, Transform* parent = nullptr);

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform& transform() const { return *transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  bool CompareTag(const std::string& t) const { return tag == t; }
  bool destroyRequested() const { return destroyRequested_; }
  // The union of the ComponentFlags of the components on this object.
  uint32_t componentFlags() const { return componentFlags_; }
  // Counts changes of any object's componentFlags(), so a cache of them knows when to look again.
  static uint64_t componentFlagsVersion() { return flagsVersion_; }

  // Adds the component and its required companions (a `RequiredComponents` tuple of the type).
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // Active objects only unless `includeInactive`: this object first, then depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Hierarchy bookkeeping used by Transform.
  void OnParentChanged(bool wasRoot);
  int RootIndex() const;
  void SetRootIndex(int index);

 private:
  friend class Engine;
  friend class Scene;
  // Construction goes through the friends, because a bare GameObject still has null transform_ and
  // scene_, and transform() and VisitTree dereference transform_ without a check.
  friend GameObject* CreateGameObject(std::string, Transform*, std::unique_ptr<Transform>);
  GameObject() = default;
  void AttachComponent(std::unique_ptr<Component> c, uint8_t phases, uint8_t triggers);
  // Calls f on this object and then on its subtree. When f returns false, only the children of
  // that object are skipped; its siblings are still visited.
  template <class F>
  void VisitTree(bool includeInactive, F&& f) const;

  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  // Does not own the scene: the scene holds its objects by unique_ptr, so ownership runs the other
  // way.
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  uint32_t componentFlags_ = 0;
  // One counter shared by all objects. It starts at 1, so a cache whose remembered version starts
  // at 0 counts as stale on first use.
  static inline uint64_t flagsVersion_ = 1;
};

// --- templates -------------------------------------------------------------------------

GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform);

template <class TTransform>
GameObject* GameObject::CreateWith(std::string n, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  // CreateGameObject receives a plain Transform pointer and no masks, so a phase or trigger
  // callback declared by the subclass would be lost without notice. These checks turn that into a
  // build error.
  static_assert(PhasesOf<TTransform>() == 0, "a Transform takes no part in the frame's phases");
  static_assert(TriggerCallbacksOf<TTransform>() == 0, "a Transform hears no triggers");
  return CreateGameObject(std::move(n), parent, std::make_unique<TTransform>());
}

namespace detail {
template <class T, class = void>
struct HasRequired : std::false_type {};
// Chosen when T::RequiredComponents names an accessible type. A derived component inherits the
// list of its base unless it declares its own, and a private alias reads as no requirement.
template <class T>
struct HasRequired<T, std::void_t<typename T::RequiredComponents>> : std::true_type {};
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  if constexpr (detail::HasRequired<T>::value) {
    // The tuple holds pointers whose values are ignored; each one only carries a type R into the
    // lambda. A companion is skipped when GetComponent finds R or a class derived from it.
    // Companions may bring companions of their own, but the lists must not form a cycle: T is
    // attached only after them, so the recursion would not find it and would never end.
    std::apply(
        [this](auto*... tag) {
          (([this]<class R>(R*) {
             if (!GetComponent<R>()) AddComponent<R>();
           }(tag)),
           ...);
        },
        typename T::RequiredComponents{});
  }
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = c.get();
  // The masks are computed here because T is known only here; AttachComponent sees a plain
  // Component. The raw pointer was taken earlier since the move empties c.
  AttachComponent(std::move(c), PhasesOf<T>(), TriggerCallbacksOf<T>());
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : components_) {
    // T may be a base class or an interface, so the first match in attachment order wins even if a
    // later component is exactly T.
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class F>
void GameObject::VisitTree(bool includeInactive, F&& f) const {
  // An inactive object cuts off its whole subtree, so a search that starts on one finds nothing
  // unless includeInactive is set.
  if (!includeInactive && !activeInHierarchy_) return;
  if (!f(*this)) return;
  // Iterates the live child list, so f must not add, remove or reorder children.
  for (Transform* child : transform_->children()) {
    child->gameObject().VisitTree(includeInactive, f);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitTree(includeInactive, [&](const GameObject& go) {
    // Returning false stops the descent but not the loop over siblings, so later siblings still
    // arrive here. Without this test they would overwrite the match with their own result or null.
    if (found) return false;
    found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitTree(includeInactive, [&](const GameObject& go) {
    for (auto& c : go.components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts with this object itself and ignores the active flags, so a component on an inactive
  // ancestor is found too.
  for (const Transform* t = transform_; t; t = t->parent()) {
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  }
  return nullptr;
}

// These bodies need the complete GameObject, hence their place here. They dereference gameObject_
// unchecked, and AddComponent runs the constructor of T before AttachComponent.
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return gameObject_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
