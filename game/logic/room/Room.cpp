/*
 * Keeps one character's room: which pets stand in its slots, what its labels say and, for the
 * player's room, what gets saved. SetCharacter must run before the labels can be filled, and
 * myRoom must be set before Start, because LoadData returns at once without it. Restored pets go
 * straight into their slots, while later changes pass through AddPet and RemovePet, which write
 * the whole room back through SaveData. The queries walk listSlot afresh on each call, so they
 * hold no cached totals that could go stale.
 */
#include "game/logic/room/Room.h"

#include "engine/core/Scheduler.h"
#include "engine/text/NumberText.h"
#include "engine/ui/Graphic.h"
#include "game/logic/character/CharacterBase.h"
#include "game/logic/character/pet/Pet.h"
#include "game/logic/character/pet/PetManager.h"
#include "game/logic/data/DataManager.h"
#include "game/logic/room/PetSlot.h"
#include "game/logic/room/PetSlotCoin.h"

void Room::Start() { LoadData(); }

void Room::SetCharacter(CharacterBase* owner) {
  character = owner;
  if (!owner) return;
  if (engine::Transform* point = charStartPos.get()) {
    owner->transform().SetPositionAndRotation(point->position(), point->rotation());
  }
  // Names are set when the characters are created; by then every one has its own.
  engine::DelayedCall(&gameObject(), 0.1f, [this] { FillLabels(); }, true);
}

void Room::FillLabels() {
  CharacterBase* owner = character.get();
  if (!owner) return;
  if (auto label = textRoomName.get()) {
    label->text = owner->charName;
    if (owner->isPlayer) label->color = engine::Color(0, 1, 0, 1);
  }
  // The player's multiplier comes from the current level in DataManager, a bot's from a random
  // draw.
  if (owner->isPlayer) {
    InitRebirth();
    return;
  }
  // Only shown: bots earn nothing.
  std::shared_ptr<RebirthConfig> level = rebirthConfigManager ? rebirthConfigManager->GetRandomRebirth() : nullptr;
  if (auto label = textCashMulti.get(); label && level) label->text = "x" + engine::text::ToText(level->ratioCoin);
}

void Room::InitRebirth() {
  DataManager* data = DataManager::INSTANCE.get();
  engine::Text* label = textCashMulti.get();
  if (!data || !data->currentRebirth || !label) return;
  label->text = "x" + engine::text::ToText(data->currentRebirth->ratioCoin);
}

// Returns the first empty slot in list order. Locked slots are passed over in the player's room
// alone; in other rooms the lock state is not looked at.
PetSlot* Room::GetPetSlotAvaiable() const {
  for (const auto& ref : listSlot) {
    PetSlot* slot = ref.get();
    if (!slot || slot->HasPet()) continue;
    if (myRoom && !slot->IsUnLock()) continue;
    return slot;
  }
  return nullptr;
}

// pet->petSlot is the caller's wish on entry and the actual slot once the pet is placed. With no
// free unlocked slot the pet is neither placed nor saved and keeps its old petSlot, so that field
// alone does not prove success.
void Room::AddPet(Pet* pet) {
  if (!pet) return;
  PetSlot* target = nullptr;
  // The caller's choice first, when it is still a free usable slot of this room.
  if (PetSlot* chosen = pet->petSlot.get(); chosen && !chosen->HasPet() && chosen->IsUnLock()) {
    for (const auto& ref : listSlot) {
      if (ref.get() == chosen) {
        target = chosen;
        break;
      }
    }
  }
  if (!target) {
    for (const auto& ref : listSlot) {
      PetSlot* slot = ref.get();
      if (slot && !slot->HasPet() && slot->IsUnLock()) {
        target = slot;
        break;
      }
    }
  }
  if (!target) return;
  pet->petSlot = target;
  target->PetIn(pet);
  SaveData();
}

void Room::RemovePet(Pet* pet) {
  if (pet) {
    PetSlot* slot = pet->petSlot.get();
    // A slot that meanwhile holds another pet keeps it.
    if (slot && (!slot->currentPet || slot->currentPet.get() == pet)) slot->PetOut();
  }
  SaveData();
}

Pet* Room::CheckPetSteal() const {
  for (const auto& ref : listSlot) {
    PetSlot* slot = ref.get();
    if (slot && slot->HasPet() && slot->currentPet->state == PetState::IN_STEAL) return slot->currentPet.get();
  }
  return nullptr;
}

PetType Room::GetHighestPetType() const {
  PetType highest = PetType::COMMON;
  for (const auto& ref : listSlot) {
    PetSlot* slot = ref.get();
    if (!slot || !slot->HasPet()) continue;
    const Pet* pet = slot->currentPet.get();
    // Types compare by their enum number, so the order of PetType decides the rank. A room without
    // pets also answers COMMON.
    if (pet->spawn && pet->spawn->config && static_cast<int>(pet->spawn->config->type) > static_cast<int>(highest)) {
      highest = pet->spawn->config->type;
    }
  }
  return highest;
}

int64_t Room::GetTotalCoinPerSecond() const {
  int64_t total = 0;
  for (const auto& ref : listSlot) {
    PetSlot* slot = ref.get();
    if (slot && slot->HasPet() && slot->currentPet->spawn) total += slot->currentPet->spawn->GetCoinPerSecond();
  }
  return total;
}

PetSlot* Room::GetPetSlot(int petSlotId) const {
  for (const auto& ref : listSlot) {
    if (ref && ref->id == petSlotId) return ref.get();
  }
  return nullptr;
}

RoomData Room::GetData() const {
  RoomData data;
  data.id = id;
  data.listPetSlot.reserve(listSlot.size());
  for (const auto& ref : listSlot) {
    // Empty slots are recorded too; LoadData skips entries without a pet.
    if (ref) data.listPetSlot.push_back(ref->GetData());
  }
  return data;
}

void Room::SaveData() {
  if (!myRoom) return;
  if (auto data = DataManager::INSTANCE.get()) data->UpdateRoom(GetData());
}

void Room::LoadData() {
  if (!myRoom) return;
  DataManager* data = DataManager::INSTANCE.get();
  PetManager* pets = PetManager::INSTANCE.get();
  if (!data || !pets) return;
  std::optional<RoomData> record = data->LoadRoom(id);
  if (!record) return;
  for (const PetSlotData& entry : record->listPetSlot) {
    if (!entry.hasPet) continue;
    PetSlot* slot = GetPetSlot(entry.id);
    // A second entry for one slot would orphan the first pet; the first entry wins.
    if (!slot || slot->HasPet()) continue;
    Pet* pet = pets->InitPetWithData(entry.petId, entry.petVariant);
    if (!pet) continue;
    // The pet is put in directly because AddPet would save after each one, while later entries are
    // still missing from the room.
    slot->InitWithPet(pet, entry.currentCoin);
    pet->InitInPetSlot(slot);
  }
}
