/*
 * Creates game objects and keeps their place in the scene and their active state in step with the
 * hierarchy. The scene owns each object, while root lists and parents hold plain pointers.
 * activeSelf_ is the object's own switch and activeInHierarchy_ the result with its parents;
 * SetActive and OnParentChanged compare them and leave the callbacks to the Engine.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

GameObject::~GameObject() = default;

GameObject* CreateGameObject(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  Engine& e = Engine::Get();
  Scene* scene = parent ? parent->gameObject().scene() : &e.activeScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->name = std::move(name);
  go->scene_ = scene;
  scene->objects_.push_back(std::move(owned));
  // Must be set before attaching, because OnComponentAdded compares the new component with the
  // object's Transform.
  go->transform_ = transform.get();
  go->AttachComponent(std::move(transform), 0, 0);
  if (parent) {
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
    go->activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    go->transform_->MarkDirty();
  } else {
    scene->roots_.push_back(go);
  }
  Transform::TouchHierarchy(*go->transform_);
  e.OnObjectCreated(go);
  return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return CreateGameObject(std::move(name), parent, std::make_unique<Transform>());
}

void GameObject::AttachComponent(std::unique_ptr<Component> c, uint8_t phases, uint8_t triggers) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  raw->phases_ = phases;
  raw->triggers_ = triggers;
  componentFlags_ |= raw->ObjectFlags();
  ++flagsVersion_;
  components_.push_back(std::move(c));
  // Comes last: it may run Awake at once, which needs the owner and the phase mask in place.
  Engine::Get().OnComponentAdded(raw);
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform::TouchHierarchy(*transform_);
  Transform* p = transform_->parent();
  bool parentActive = !p || p->gameObject().activeInHierarchy();
  // Under an inactive parent only the switch changes; it takes effect when ActivateTree walks down
  // from above.
  if (!parentActive) return;
  if (on)
    Engine::Get().ActivateTree(*this);
  else
    Engine::Get().DeactivateTree(*this);
}

int GameObject::RootIndex() const {
  auto& r = scene_->roots_;
  // Gives the number of roots when this object is not one of them.
  return static_cast<int>(std::find(r.begin(), r.end(), this) - r.begin());
}

void GameObject::SetRootIndex(int index) {
  auto& r = scene_->roots_;
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
  // The index counts the list without this object: with roots A, B, C, moving A to 2 gives B, C,
  // A.
  index = std::clamp(index, 0, static_cast<int>(r.size()));
  r.insert(r.begin() + index, this);
}

void GameObject::OnParentChanged(bool wasRoot) {
  Transform* p = transform_->parent();
  if (wasRoot) {
    auto& r = scene_->roots_;
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
  }
  if (!p) scene_->roots_.push_back(this);
  // The scene changes before the activation below, so callbacks already see the new one.
  if (p && p->gameObject().scene() != scene_) Engine::Get().MoveToScene(*this, *p->gameObject().scene());

  bool shouldBeActive = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
  if (shouldBeActive && !activeInHierarchy_)
    Engine::Get().ActivateTree(*this);
  else if (!shouldBeActive && activeInHierarchy_)
    Engine::Get().DeactivateTree(*this);
}

}  // namespace engine
