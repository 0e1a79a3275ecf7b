/*
 * Keeps the player's coins, level, slots and room in memory and in the saved preferences. Awake
 * publishes INSTANCE and runs Init, which settles the level first because the income key and the
 * starting balance depend on it. From then on each change updates the field and writes its key in
 * the same call, and coin changes are also passed to the GUI when there is one. Slot income is
 * stored per level, while the balance has a single key.
 */
#include "game/logic/data/DataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/StateHasher.h"
#include "game/common/AntiCheatPref.h"
#include "game/logic/ui/GameGUI.h"
#include "sdk/OrvaneSdk.h"
#include "sdk/RemoteConfig.h"

engine::Ref<DataManager> DataManager::INSTANCE;

namespace {

// Overflow needs two operands of the same sign, so the sign of b tells which limit was passed: the
// maximum plus 1 stays at the maximum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return out;
}

}  // namespace

void DataManager::Awake() {
  INSTANCE = this;
  Init();
}

std::shared_ptr<RebirthConfig> DataManager::LevelForSavedId(int id) const {
  if (!rebirthConfigManager || rebirthConfigManager->listRebirth.empty()) {
    engine::Debug::LogError("DataManager: no rebirth table.");
    return nullptr;
  }
  if (auto level = rebirthConfigManager->GetRibirth(id)) return level;
  // A level the table no longer has: keep playing at the nearest one below it.
  std::shared_ptr<RebirthConfig> best;
  // Picks the highest id below the saved one: with levels 0, 1, 2 a saved 5 gives 2. If none is
  // lower, the first entry is used.
  for (const auto& r : rebirthConfigManager->listRebirth) {
    if (r && r->id < id && (!best || r->id > best->id)) best = r;
  }
  if (!best) best = rebirthConfigManager->listRebirth.front();
  engine::Debug::LogWarning("Saved rebirth level " + std::to_string(id) + " is not in the table; using level " +
                            std::to_string(best ? best->id : 0));
  return best;
}

void DataManager::Init() {
  int id = AntiCheatPref::GetInt(KEY_REBIRTH, 0);
  currentRebirth = LevelForSavedId(id);
  // The id of the level really in use, which differs from the saved one after a fallback, so
  // income is read from the same key UpdateCoin writes.
  int levelId = currentRebirth ? currentRebirth->id : id;
  collectedCoin = AntiCheatPref::GetLong(KEY_COLLECTED_COIN + std::to_string(levelId), 0);
  currentCoin = AntiCheatPref::GetLong(KEY_COIN, currentRebirth ? currentRebirth->coinStart : RebirthConfig{}.coinStart);
  listSlotUnlock = AntiCheatPref::GetList<int>(KEY_SLOT_UNLOCK);
  // The starting slots are not saved here; the first UnlockSlot stores them along with the new
  // one.
  if (listSlotUnlock.empty()) listSlotUnlock = {0, 1, 2, 3};
}

void DataManager::UpdateCoin(int64_t dCoin, bool coinCollectedInPetSlot) {
  currentCoin = SaturatingAdd(currentCoin, dCoin);
  AntiCheatPref::SetLong(KEY_COIN, currentCoin);
  // Only gains from pet slots count as level income; spending and other rewards change the balance
  // alone.
  if (dCoin > 0 && coinCollectedInPetSlot) {
    collectedCoin = SaturatingAdd(collectedCoin, dCoin);
    int levelId = currentRebirth ? currentRebirth->id : 0;
    AntiCheatPref::SetLong(KEY_COLLECTED_COIN + std::to_string(levelId), collectedCoin);
  }
  if (auto gui = GameGUI::INSTANCE.get()) gui->UpdateViewCoin(currentCoin, dCoin);
}

void DataManager::Rebirth() {
  if (!currentRebirth || !rebirthConfigManager) {
    engine::Debug::LogError("Rebirth: no current level.");
    return;
  }
  // Looks for the id one higher, not the next table entry. All checks come before the first
  // assignment, so a refused rebirth changes nothing. The level's goal is not tested here.
  int id = currentRebirth->id + 1;
  auto next = rebirthConfigManager->GetRibirth(id);
  if (!next) {
    engine::Debug::LogError("Rebirth: no level after " + std::to_string(currentRebirth->id));
    return;
  }
  collectedCoin = 0;
  currentRebirth = next;
  currentCoin = next->coinStart;
  AntiCheatPref::SetInt(KEY_REBIRTH, id);
  AntiCheatPref::SetLong(KEY_COLLECTED_COIN + std::to_string(id), 0);
  AntiCheatPref::SetLong(KEY_COIN, currentCoin);
  if (auto gui = GameGUI::INSTANCE.get()) gui->UpdateViewCoin(currentCoin, 0);
  Orvane::OrvaneSdk::LogEvent("rebirth", {Orvane::PairValue("rebirth"), Orvane::PairValue(int32_t{id})});
}

bool DataManager::IsSlotUnlock(int id) const {
  auto remote = Orvane::RemoteConfig::CONFIG;
  // The remote switch opens every slot without touching the saved list, so turning it off brings
  // back the player's own slots.
  if (remote && remote->enableFullSlot) return true;
  return std::find(listSlotUnlock.begin(), listSlotUnlock.end(), id) != listSlotUnlock.end();
}

void DataManager::UnlockSlot(int id) {
  // Searches the list instead of calling IsSlotUnlock, so a slot is still recorded while the
  // remote switch is on.
  if (std::find(listSlotUnlock.begin(), listSlotUnlock.end(), id) != listSlotUnlock.end()) return;
  listSlotUnlock.push_back(id);
  AntiCheatPref::SetList(KEY_SLOT_UNLOCK, listSlotUnlock);
}

void DataManager::CollectedPet(int petId) { AntiCheatPref::SetInt(KEY_COLLECTED_PET + std::to_string(petId), 1); }

void DataManager::UpdateRoom(const RoomData& data) { AntiCheatPref::SetString(KEY_MY_ROOM, data.ToJson()); }

// There is one room record per save, so the id is ignored. No stored text and unreadable text both
// give none.
std::optional<RoomData> DataManager::LoadRoom(int /*roomId*/) const {
  std::string text = AntiCheatPref::GetString(KEY_MY_ROOM, "");
  if (text.empty()) return std::nullopt;
  return RoomData::FromJson(text);
}

void DataManager::HashState(engine::StateHasher& h) const {
  h.Add(currentCoin);
  h.Add(collectedCoin);
  // Only the number of slots enters the hash, not which ones; a missing level is hashed as -1.
  h.Add(currentRebirth ? currentRebirth->id : -1);
  h.Add(static_cast<int64_t>(listSlotUnlock.size()));
}
