#pragma once
// Builders shared by the character, door, camera and doorway tests: characters with a body, a
// hand and a mover, skin and weapon templates, and sound sources that can be watched.
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "game/common/sound/Sound.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/CharacterControl.h"
#include "game/logic/character/PlayerModel.h"
#include "game/logic/weapon/Weapon.h"

namespace character_test {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// Skins "TestSkin" (a PlayerModel with an animator and a hand), "TestSkinNoModel",
// "TestSkinNoHand"; weapon "TestSword".
inline void RegisterTemplates() {
  if (engine::Templates::Has("TestSkin")) return;
  engine::Templates::Register("TestSkin", [](Transform* parent) {
    auto* root = GameObject::Create("Skin", parent);
    auto* model = root->AddComponent<PlayerModel>();
    model->anim = root->AddComponent<engine::Animator>();
    model->weaponParent = &GameObject::Create("Hand", &root->transform())->transform();
    return root;
  });
  engine::Templates::Register("TestSkinNoModel", [](Transform* parent) {
    auto* root = GameObject::Create("SkinNoModel", parent);
    root->AddComponent<engine::Animator>();
    return root;
  });
  engine::Templates::Register("TestSkinNoHand", [](Transform* parent) {
    auto* root = GameObject::Create("SkinNoHand", parent);
    root->AddComponent<PlayerModel>()->anim = root->AddComponent<engine::Animator>();
    return root;
  });
  engine::Templates::Register("TestSword", [](Transform* parent) {
    auto* root = GameObject::Create("Sword", parent);
    root->AddComponent<Weapon>()->type = WeaponType::MELEE;
    return root;
  });
}

// A character tagged "Character" with a body, a capsule, a mover and a hand, built whole before
// its creation steps run. `extra` may add components before they do.
template <class T, class TControl = CharacterControl>
T* MakeCharacter(const std::string& name, const Vector3& position, int id,
                 const std::function<void(GameObject&, T&)>& extra = {}) {
  T* result = nullptr;
  engine::Instantiate([&](Transform* parent) {
    auto* go = GameObject::Create(name, parent);
    go->tag = "Character";
    go->layer = engine::Layers::Character;
    go->transform().SetPosition(position);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetFreezeRotation(true);
    go->AddComponent<engine::CapsuleCollider>();
    T* c = go->AddComponent<T>();
    c->id = id;
    c->rigid = body;
    c->characterControl = go->AddComponent<TControl>();
    c->bodyParent = &GameObject::Create("BodyParent", &go->transform())->transform();
    c->weaponParent = &GameObject::Create("WeaponParent", &go->transform())->transform();
    c->petInHandPos = &GameObject::Create("PetInHand", &go->transform())->transform();
    c->anim = go->AddComponent<engine::Animator>();
    if (extra) extra(*go, *c);
    result = c;
    return go;
  });
  return result;
}

// A sound whose source loops, so isPlaying tells whether it was started and not stopped.
inline Kelmora::Sound* MakeSound(const std::string& name) {
  auto* go = GameObject::Create(name);
  auto* source = go->AddComponent<engine::AudioSource>();
  source->clip = engine::AudioClip::Synthesize(name);
  source->loop = true;
  auto* sound = go->AddComponent<Kelmora::Sound>();
  sound->audioSound = source;
  return sound;
}

inline bool Playing(Kelmora::Sound* s) { return s && s->audioSound && s->audioSound->isPlaying(); }

}  // namespace character_test
