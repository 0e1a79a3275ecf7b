/*
 * Keeps the state of one pet place: which pet sits there, whether the slot is locked and whether
 * it earns. Locking applies in the player's room, where DataManager holds the unlocked ids. Pets
 * come in through PetIn or InitWithPet and start out idle; a later SetWorking(true) seats the pet
 * and starts the coin pad with the pet's rate.
 */
#include "game/logic/room/PetSlot.h"

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/PetSlotCoin.h"
#include "game/logic/room/Room.h"

namespace {

// A slot without a room is treated like one of the player's, so its lock state is looked up and
// shown.
bool InPlayerRoomOrRoomless(const PetSlot& slot) {
  const Room* room = slot.room.get();
  return !room || room->myRoom;
}

}  // namespace

void PetSlot::Start() {
  if (InPlayerRoomOrRoomless(*this)) {
    SetUnLock(IsUnLock());
    return;
  }
  if (auto v = viewLock.get()) v->SetActive(false);
  if (auto v = viewUnlock.get()) v->SetActive(false);
}

bool PetSlot::IsUnLock() const {
  if (!InPlayerRoomOrRoomless(*this)) return true;
  DataManager* data = DataManager::INSTANCE.get();
  // Without a DataManager the player's slots count as locked.
  return data && data->IsSlotUnlock(id);
}

void PetSlot::SetUnLock(bool unlock) {
  if (auto v = viewLock.get()) v->SetActive(!unlock);
  if (auto v = viewUnlock.get()) v->SetActive(unlock);
  // The slot's trigger is enabled only while the slot is locked.
  if (auto c = coll.get()) c->SetEnabled(!unlock);
}

bool PetSlot::HasPet() const {
  const Pet* pet = currentPet.get();
  // A pet already marked for destruction counts as gone, although the reference may still resolve
  // to it.
  return pet && !pet->gameObject().destroyRequested();
}

void PetSlot::PetIn(Pet* pet) {
  currentPet = pet;
  SetWorking(false);
}

void PetSlot::PetOut() {
  currentPet = nullptr;
  SetWorking(false);
}

void PetSlot::InitWithPet(Pet* pet, int64_t currentCoin) {
  Room* owner = room.get();
  if (!IsUnLock() && owner && owner->character && owner->myRoom) {
    // A saved pet restored into a slot that is locked now keeps the slot for good.
    if (auto data = DataManager::INSTANCE.get()) data->UnlockSlot(id);
    SetUnLock(true);
  }
  currentPet = pet;
  // Has to come before SetCurrentCoin, because stopping the pad sets its coins to 0 and would wipe
  // the restored amount.
  SetWorking(false);
  if (auto pad = petSlotCoin.get()) pad->SetCurrentCoin(currentCoin);
}

void PetSlot::SetWorking(bool working) {
  PetSlotCoin* pad = petSlotCoin.get();
  if (!working) {
    if (pad) pad->SetWorking(false, 0);
    return;
  }
  Pet* pet = currentPet.get();
  if (!pet || pet->gameObject().destroyRequested()) {
    engine::Debug::LogError("Current Pet null");
    return;
  }
  // A pet without spawn data still works, but at a rate of 0.
  if (pad) pad->SetWorking(true, pet->spawn ? pet->spawn->GetCoinPerSecond() : 0);
  if (engine::Transform* seat = petParent.get()) {
    pet->transform().SetPositionAndRotation(seat->position(), seat->rotation());
  }
}

PetSlotData PetSlot::GetData() const {
  PetSlotData data;
  data.id = id;
  data.unlock = true;
  data.hasPet = HasPet();
  if (data.hasPet) {
    const Pet* pet = currentPet.get();
    if (pet->spawn && pet->spawn->config) data.petId = pet->spawn->config->id;
    if (pet->spawn) data.petVariant = pet->spawn->variant;
    if (auto pad = petSlotCoin.get()) data.currentCoin = pad->currentCoin;
  }
  return data;
}
