// Room assignment, labels, the entrance and the volume, slot search, placement, save and restore.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "game/logic/character/bot/BotManager.h"
#include "game/logic/room/RoomCollectPet.h"
#include "game/logic/room/RoomTrigger.h"
#include "game/room/PetWorld.h"

using namespace pet_world;
using engine::LogCapture;
using engine::LogLevel;

namespace {

using RoomTest = PetWorldTest;

// Each draw of the map's start comes from the script, so the outcome is fixed. The player begins
// at index 0 and the bot at index 1. The swap at i = 0 exchanges them, and the 1 drawn at i = 1
// swaps that entry with itself, which leaves the bot in room 0 and the player in room 1.
TEST_F(RoomTest, ScriptedShuffleDealsRoomsMarksThePlayersAndFillsLabels) {
  // i = 0 swaps with 1; i = 1 stays; then the bot room's multiplier draw picks level 2.
  engine::Random::Script({1, 1, 2});
  // The script has to be queued before this call, because the rooms are already dealt when it
  // returns.
  BuildMap();
  Room* first = map.rooms->listRoom[0].get();
  Room* second = map.rooms->listRoom[1].get();
  EXPECT_EQ(first->character.get(), map.bots[0].get());
  EXPECT_EQ(second->character.get(), map.player.get());
  EXPECT_FALSE(first->myRoom);
  EXPECT_TRUE(second->myRoom);
  // The link runs both ways: the room holds its character and the character holds its room, so any
  // code that deals rooms has to set both.
  EXPECT_EQ(map.player->room.get(), second);
  EXPECT_EQ(map.bots[0]->room.get(), first);
  // The player is moved to the start position as part of the assignment, before any frame has run.
  EXPECT_NEAR(glm::distance(map.player->transform().position(), second->charStartPos->position()), 0.f, 1e-4f);

  // Labels are filled with a delay, not during the build: still empty here, and set by 0.15 s.
  EXPECT_EQ(second->textRoomName->text, "");
  world.StepSeconds(0.15);
  EXPECT_EQ(second->textRoomName->text, "You");
  EXPECT_EQ(second->textRoomName->color, engine::Color(0, 1, 0, 1));
  EXPECT_EQ(second->textCashMulti->text, "x1.5");
  EXPECT_EQ(first->textRoomName->text, "Bot 2");
  // The multiplier of the bot's room rests on the third scripted value, level 2, so this text
  // changes with the script.
  EXPECT_EQ(first->textCashMulti->text, "x3.5");
  EXPECT_NE(first->textRoomName->color, engine::Color(0, 1, 0, 1));
}

// With one room there is nobody to swap with. With more rooms than characters the assignment logs
// one error and still fills rooms from the front, leaving the surplus room empty.
TEST_F(RoomTest, SingleCharacterStaysAndMismatchedListsAssignThePairsThatExist) {
  BuildMap({.rooms = 1});
  EXPECT_EQ(map.rooms->listRoom[0]->character.get(), map.player.get());
  EXPECT_TRUE(map.rooms->listRoom[0]->myRoom);

  // The capture starts before the restart, so the count of one also proves that a map with
  // matching lists logs no error.
  LogCapture log;
  Restart({.rooms = 3});
  map.rooms->listCharacter.pop_back();
  // The restart has already dealt the rooms. Clearing them means that only the explicit call below
  // can satisfy the checks.
  for (auto& r : map.rooms->listRoom) r->character = nullptr;
  map.rooms->RandomCharacterWithRoom();
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(map.rooms->listRoom[0]->character);
  EXPECT_TRUE(map.rooms->listRoom[1]->character);
  EXPECT_FALSE(map.rooms->listRoom[2]->character);
}

// What a touch of an entrance does depends on the pet's state, on whose room its carrier owns and
// on whether a slot is free. Only a pet carried into its carrier's own room with a free slot
// changes rooms here.
TEST_F(RoomTest, EntranceActsByStateCarrierRoomAndFreeSlot) {
  BuildMap();
  Room* mine = MyRoom();
  Room* theirs = BotRoom();
  CharacterBase* bot = Owner(theirs);
  struct Case {
    const char* name;
    PetState state;
    bool carrierHome;  // carried by the owner of the entrance's room
    // All six slots of the bot's room are taken by other pets before the touch.
    bool roomFull;
    PetState after;
    bool endsInTheirs;  // the pet's slot is in the entrance's room afterwards
  } cases[] = {
      {"walking home to the other room", PetState::GOTO_ROOM, false, false, PetState::WORKING, false},
      {"carried home with a free slot", PetState::IN_STEAL, true, false, PetState::WORKING, true},
      {"carried home to a full room", PetState::IN_STEAL, true, true, PetState::IN_STEAL, false},
      {"carried out past its own room", PetState::IN_STEAL, false, false, PetState::IN_STEAL, true},
      {"on the road", PetState::IN_ROAD, false, false, PetState::IN_ROAD, false},
      {"working", PetState::WORKING, false, false, PetState::WORKING, true},
  };
  // The cases share one map, so each pass has to empty the slots it used and end its theft before
  // the next one starts.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Pet*> fillers;
    if (c.roomFull) {
      for (int i = 0; i < 6; ++i) fillers.push_back(PutWorking(theirs, i, kGhost));
    }
    Pet* pet = MakePet(kBunny);
    CharacterBase* carrier = c.carrierHome ? bot : map.player.get();
    switch (c.state) {
      case PetState::GOTO_ROOM:
        // The slot is looked up in the player's room although the bot's entrance is the one
        // touched. The pet must end at work in that slot and not be drawn into the bot's room.
        pet->GotoRoom(mine, mine->GetPetSlotAvaiable());
        mine->AddPet(pet);
        break;
      case PetState::IN_STEAL:
      case PetState::WORKING: {
        // A thief carries a pet out of the other room: the bot takes it from the player's room,
        // and the player takes it from the bot's.
        Room* from = c.carrierHome ? mine : theirs;
        PetSlot* slot = from->GetPetSlotAvaiable();
        // Slot and pet are linked from both sides, as the check on currentPet further down
        // requires.
        slot->InitWithPet(pet, 0);
        pet->InitInPetSlot(slot);
        // A theft is recorded twice, as isSteal on the carrier and as characterSteal on the pet.
        // Setting just one would leave the two disagreeing.
        if (c.state == PetState::IN_STEAL) {
          carrier->StealPet(pet, true);
          pet->StealPet(carrier, true);
        }
        break;
      }
      default:
        pet->SetInRoad(map.roadStart.get(), map.roadFinish.get());
    }
    // The entrance of the bot's room is touched in every case.
    theirs->detectPet->OnTriggerEnter(*pet->coll);
    EXPECT_EQ(pet->state, c.after);
    // A pet on the road belongs to no slot. In the other states it must have one, and the
    // assertion stops the test before a null slot is read.
    if (c.state != PetState::IN_ROAD) {
      ASSERT_TRUE(pet->petSlot);
      EXPECT_EQ(pet->petSlot->room.get() == theirs, c.endsInTheirs);
      // A carried pet still holds the slot it was stolen from, and that slot still holds the pet.
      // Delivery therefore has to move both links together.
      EXPECT_EQ(pet->petSlot->currentPet.get(), pet);
    } else {
      EXPECT_FALSE(pet->petSlot);
    }
    if (c.after == PetState::WORKING) {
      EXPECT_TRUE(pet->petSlot->petSlotCoin->working);
    }
    // When the full room refuses the pet, the carrier goes on carrying it; the theft is not
    // cancelled.
    if (c.state == PetState::IN_STEAL && c.after == PetState::IN_STEAL) {
      EXPECT_TRUE(carrier->isSteal);
    }

    // Pets leave their slots before they are destroyed, so no slot is left pointing at a dead pet.
    for (Pet* p : fillers) theirs->RemovePet(p), engine::Destroy(&p->gameObject());
    // The carrier is released first, since it is reached through characterSteal and the pet's own
    // call then passes a null carrier.
    if (pet->state == PetState::IN_STEAL) pet->characterSteal->StealPet(pet, false), pet->StealPet(nullptr, false);
    if (Room* r = pet->petSlot ? pet->petSlot->room.get() : nullptr) r->RemovePet(pet);
    engine::Destroy(&pet->gameObject());
    world.Step(1);
  }
}

// Both entrances are touched with the same pet, but one line is expected: the player's room logs
// the pet's name and the bot's room stays silent.
TEST_F(RoomTest, EntranceOfThePlayersRoomLogsThePet) {
  BuildMap();
  LogCapture log;
  Pet* pet = MakePet(kBunny);
  MyRoom()->detectPet->OnTriggerEnter(*pet->coll);
  BotRoom()->detectPet->OnTriggerEnter(*pet->coll);
  EXPECT_TRUE(log.Contains("Room Collect Pet: " + pet->gameObject().name, LogLevel::Info));
  size_t lines = 0;
  // Each comparison adds 0 or 1, so this counts the lines that begin with the prefix and ignores
  // unrelated output.
  for (const auto& l : log.Lines()) lines += l.text.rfind("Room Collect Pet: ", 0) == 0;
  EXPECT_EQ(lines, 1u);
}

// The flags are relative to the character: the same volume is "my room" for its owner and "other
// room" for anybody else. Entering sets one flag and clears the other, so no exit is needed
// between two entries.
TEST_F(RoomTest, VolumeSetsPresenceFlagsAndLeavingAnyVolumeClearsBoth) {
  BuildMap();
  Player* player = map.player.get();
  RoomTrigger* own = MyRoom()->transform().Find("Volume")->gameObject().GetComponent<RoomTrigger>();
  RoomTrigger* other = BotRoom()->transform().Find("Volume")->gameObject().GetComponent<RoomTrigger>();
  LogCapture log;
  own->OnTriggerEnter(*player->coll);
  EXPECT_TRUE(player->inMyRoom);
  EXPECT_FALSE(player->inOtherRoom);
  EXPECT_TRUE(log.Contains("inMyRoom: True", LogLevel::Info));
  EXPECT_TRUE(log.Contains("inOtherRoom: False", LogLevel::Info));
  other->OnTriggerEnter(*player->coll);
  EXPECT_FALSE(player->inMyRoom);
  EXPECT_TRUE(player->inOtherRoom);
  // The player entered the other volume last, yet leaving its own one clears inOtherRoom as well.
  // The exit does not check which room the flags stand for.
  own->OnTriggerExit(*player->coll);
  EXPECT_FALSE(player->inMyRoom);
  EXPECT_FALSE(player->inOtherRoom);

  CharacterBase* bot = map.bots[0].get();
  // Without this the player's earlier line would still be in the capture and the last check would
  // fail.
  log.Clear();
  other->OnTriggerEnter(*bot->coll);
  EXPECT_TRUE(bot->inMyRoom);
  EXPECT_FALSE(log.Contains("inMyRoom: True")) << "only the player's flags are logged";
}

// An occupied slot is never returned. A lock matters only in the player's room, and there only
// while enableFullSlot is off; bot rooms hand out slot 4 regardless.
TEST_F(RoomTest, SlotSearchByRoomOccupancyLockAndFullSlotSwitch) {
  BuildMap();
  // Every slot but the candidate is taken; slot 1 is unlocked by default, slot 4 locked.
  struct Case {
    bool playerRoom;
    bool occupied;
    bool locked;
    bool fullSlot;
    bool found;
  } cases[] = {
      {true, false, false, false, true},  {true, false, true, false, false}, {true, false, true, true, true},
      {true, false, false, true, true},   {true, true, false, false, false}, {true, true, true, true, false},
      {false, false, false, false, true}, {false, false, true, false, true}, {false, false, true, true, true},
      {false, true, false, false, false}, {false, true, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "player room " << c.playerRoom << ", occupied " << c.occupied << ", locked "
                                    << c.locked << ", enableFullSlot " << c.fullSlot);
    // Each case installs a new configuration before the search, so no switch carries over from the
    // previous row.
    auto remote = std::make_shared<Orvane::RemoteConfig>();
    remote->enableFullSlot = c.fullSlot;
    Orvane::RemoteConfig::CONFIG = remote;
    Room* room = c.playerRoom ? MyRoom() : BotRoom();
    int candidate = c.locked ? 4 : 1;
    std::vector<Pet*> pets;
    for (int i = 0; i < 6; ++i) {
      // Leaving just the candidate empty gives the search one possible answer: that slot, or null
      // if the rules exclude it.
      if (i == candidate && !c.occupied) continue;
      Pet* p = MakePet(kGhost);
      // PetIn on the slot itself skips the room's search, which is how the locked slots 4 and 5
      // can be filled too.
      room->listSlot[static_cast<size_t>(i)]->PetIn(p);
      pets.push_back(p);
    }
    PetSlot* found = room->GetPetSlotAvaiable();
    EXPECT_EQ(found, c.found ? room->listSlot[static_cast<size_t>(candidate)].get() : nullptr);
    for (auto& s : room->listSlot) s->PetOut();
    for (Pet* p : pets) engine::Destroy(&p->gameObject());
    world.Step(1);
  }
}

// The player's slots fill in the order 2, 0, 1, 3, and then slots 4 and 5 are still locked. Each
// step depends on the ones before it, so a new case in the middle shifts the expected slots after
// it.
TEST_F(RoomTest, AddPetUsesTheCallersSlotWhenItIsFreeHereElseTheFirstFreeOne) {
  BuildMap();
  Room* mine = MyRoom();
  Room* theirs = BotRoom();
  Pet* chosen = MakePet(kBunny);
  // Setting petSlot beforehand is only a wish. The pet is placed by AddPet, which honours the wish
  // if the slot is in this room, free and unlocked.
  chosen->petSlot = mine->listSlot[2].get();
  mine->AddPet(chosen);
  EXPECT_EQ(mine->listSlot[2]->currentPet.get(), chosen);
  EXPECT_FALSE(mine->listSlot[0]->HasPet());

  Pet* foreign = MakePet(kGhost);
  foreign->petSlot = theirs->listSlot[3].get();
  mine->AddPet(foreign);
  EXPECT_EQ(foreign->petSlot.get(), mine->listSlot[0].get()) << "a slot of another room is not taken";
  EXPECT_FALSE(theirs->listSlot[3]->HasPet());

  Pet* late = MakePet(kDragon);
  late->petSlot = mine->listSlot[2].get();  // taken meanwhile
  mine->AddPet(late);
  EXPECT_EQ(late->petSlot.get(), mine->listSlot[1].get());
  EXPECT_EQ(mine->listSlot[2]->currentPet.get(), chosen);

  Pet* locked = MakePet(kDragon);
  locked->petSlot = mine->listSlot[5].get();  // locked in the player's room
  mine->AddPet(locked);
  // Slots 0 to 2 are taken by now, so 3 is the first free unlocked one.
  EXPECT_EQ(locked->petSlot.get(), mine->listSlot[3].get());

  std::string saved = SavedRoom();
  Pet* extra = MakePet(kGhost);
  mine->AddPet(extra);  // no free unlocked slot left
  EXPECT_FALSE(extra->petSlot);
  EXPECT_EQ(SavedRoom(), saved) << "nothing placed, nothing saved";
}

// An empty room reports COMMON and no income, so callers get usable values without checking for
// pets first.
TEST_F(RoomTest, HighestTypeAndTotalIncome) {
  BuildMap();
  Room* room = BotRoom();
  EXPECT_EQ(room->GetHighestPetType(), PetType::COMMON);
  EXPECT_EQ(room->GetTotalCoinPerSecond(), 0);
  PutWorking(room, 1, kDragon);
  PutWorking(room, 3, kGhost, PetVariant::GOLD);
  PutWorking(room, 4, kBunny);
  EXPECT_EQ(room->GetHighestPetType(), PetType::SECRET);
  // The gold ghost brings 10 of the 42, the same rate that takes the restored slot from 120 to 130
  // in one second.
  EXPECT_EQ(room->GetTotalCoinPerSecond(), 7 + 10 + 25);
}

// The whole string is compared, so renaming, reordering or reformatting a field shows up here. An
// empty slot is still written, with zeros for pet, variant and coins.
TEST_F(RoomTest, SavedRecordIsTheExactCompactJson) {
  BuildMap({.slotsPerRoom = 2});
  Room* mine = MyRoom();
  PutWorking(mine, 0, kGhost, PetVariant::GOLD);
  // The coins are set after the pet is at work, and the explicit save then writes them.
  mine->listSlot[0]->petSlotCoin->SetCurrentCoin(480);
  mine->SaveData();
  std::string expected = "{\"id\":" + std::to_string(mine->id) +
                         ",\"listPetSlot\":[{\"id\":0,\"unlock\":true,\"hasPet\":true,\"petId\":2,\"petVariant\":1,"
                         "\"currentCoin\":480},{\"id\":1,\"unlock\":true,\"hasPet\":false,\"petId\":0,"
                         "\"petVariant\":0,\"currentCoin\":0}]}";
  EXPECT_EQ(SavedRoom(), expected);

  std::string before = SavedRoom();
  // Saving directly, putting a pet to work and adding one must all leave the player's record
  // untouched when done on a bot room.
  BotRoom()->SaveData();
  PutWorking(BotRoom(), 0, kBunny);
  BotRoom()->AddPet(MakePet(kBunny));
  EXPECT_EQ(SavedRoom(), before) << "bot rooms are never saved";
}

// Entries are judged one by one, so a bad one is skipped and does not spoil the rest. For the
// repeated slot 1 the first entry wins: the ghost with 120 coins stays and pet 3 is dropped. The
// room id of 77 does not prevent the restore.
TEST_F(RoomTest, RestoreFromARecordWithBadEntriesRestoresExactlyTheValidOne) {
  const std::string record =
      "{\"id\":77,\"listPetSlot\":["
      "{\"id\":99,\"unlock\":true,\"hasPet\":true,\"petId\":1,\"petVariant\":0,\"currentCoin\":5},"   // no such slot
      "{\"id\":1,\"unlock\":true,\"hasPet\":true,\"petId\":2,\"petVariant\":1,\"currentCoin\":120},"  // valid
      "{\"id\":2,\"unlock\":true,\"hasPet\":true,\"petId\":42,\"petVariant\":0,\"currentCoin\":9},"   // unknown pet
      "{\"id\":3,\"unlock\":true,\"hasPet\":true,\"petId\":1,\"petVariant\":7,\"currentCoin\":9},"    // bad variant
      "{\"id\":0,\"unlock\":true,\"hasPet\":false,\"petId\":1,\"petVariant\":0,\"currentCoin\":9},"   // empty
      "{\"id\":1,\"unlock\":true,\"hasPet\":true,\"petId\":3,\"petVariant\":0,\"currentCoin\":1}]}";  // repeat
  // The record has to be stored before the map is built, because the room reads it while starting.
  AntiCheatPref::SetString(DataManager::KEY_MY_ROOM, record);
  BuildMap();
  world.Step(1);
  Room* mine = MyRoom();
  int pets = 0;
  for (auto& s : mine->listSlot) pets += s->HasPet();
  EXPECT_EQ(pets, 1);
  PetSlot* slot = mine->listSlot[1].get();
  ASSERT_TRUE(slot->HasPet());
  Pet* pet = slot->currentPet.get();
  EXPECT_EQ(pet->spawn->config->id, kGhost);
  EXPECT_EQ(pet->spawn->variant, PetVariant::GOLD);
  EXPECT_EQ(pet->state, PetState::WORKING);
  EXPECT_EQ(pet->petSlot.get(), slot);
  EXPECT_EQ(slot->petSlotCoin->currentCoin, 120);
  EXPECT_EQ(slot->petSlotCoin->textCoin->text, "120");
  // The skipped entries therefore stay in the store until something else saves the room.
  EXPECT_EQ(SavedRoom(), record) << "loading does not rewrite the record";
  int botPets = 0;
  for (auto& s : BotRoom()->listSlot) botPets += s->HasPet();
  EXPECT_EQ(botPets, 0) << "only the player's room restores";

  world.StepSeconds(1.0);
  EXPECT_EQ(slot->petSlotCoin->currentCoin, 130) << "accrues on from the saved pending coins";
}

// The brackets balance, so the text is well-formed and only its depth and shape are wrong. The
// room must start empty and must not overwrite the record with that empty state.
TEST_F(RoomTest, ADeeplyNestedSavedRecordRestoresNothingAndKeepsTheRecord) {
  // 100k levels once overflowed the stack while the record was read.
  const std::string record = "{\"id\":1,\"listPetSlot\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  AntiCheatPref::SetString(DataManager::KEY_MY_ROOM, record);
  BuildMap();
  world.Step(1);
  int pets = 0;
  for (auto& s : MyRoom()->listSlot) pets += s->HasPet();
  EXPECT_EQ(pets, 0);
  EXPECT_EQ(SavedRoom(), record);
}

// Slot 5 is locked by default and the record has no unlock field. The pet in it is enough to open
// the slot, and the fields left out take their defaults.
TEST_F(RoomTest, RestoreIntoALockedSlotUnlocksItForGood) {
  AntiCheatPref::SetString(DataManager::KEY_MY_ROOM,
                           "{\"id\":1,\"listPetSlot\":[{\"id\":5,\"hasPet\":true,\"petId\":3,\"currentCoin\":0}]}");
  BuildMap();
  world.Step(1);
  PetSlot* slot = MyRoom()->listSlot[5].get();
  EXPECT_TRUE(slot->HasPet());
  EXPECT_TRUE(slot->IsUnLock());
  EXPECT_FALSE(slot->coll->enabled());
  EXPECT_TRUE(slot->viewUnlock->activeSelf());
  EXPECT_FALSE(slot->viewLock->activeSelf());
  // The unlock is written to the separate list of unlocked slots next to the default 0 to 3, while
  // slot 4 remains locked.
  EXPECT_EQ(AntiCheatPref::GetList<int>(DataManager::KEY_SLOT_UNLOCK), (std::vector<int>{0, 1, 2, 3, 5}));
}

// In the player's room the collider and the two views follow the lock. Slots of a bot room count
// as unlocked yet show neither view.
TEST_F(RoomTest, SlotViewsByRoomAtStart) {
  BuildMap();
  world.Step(1);
  Room* mine = MyRoom();
  EXPECT_FALSE(mine->listSlot[0]->coll->enabled()) << "an unlocked slot is never offered for unlocking";
  EXPECT_TRUE(mine->listSlot[0]->viewUnlock->activeSelf());
  EXPECT_TRUE(mine->listSlot[4]->coll->enabled());
  EXPECT_TRUE(mine->listSlot[4]->viewLock->activeSelf());
  EXPECT_FALSE(mine->listSlot[4]->viewUnlock->activeSelf());
  for (auto& s : BotRoom()->listSlot) {
    EXPECT_FALSE(s->viewLock->activeSelf());
    EXPECT_FALSE(s->viewUnlock->activeSelf());
    EXPECT_TRUE(s->coll->enabled()) << "as the template made it";
    EXPECT_TRUE(s->IsUnLock());
  }
}

// In the second script slot 0 draws 10 (COMMON), index 0 and variant 10. Slot 1 draws 75, which
// falls in the RARE half and finds no pet, so it takes no index or variant. Slot 2 then draws 20,
// 0 and 20. A failed draw leaves its slot empty and is not retried.
TEST_F(RoomTest, BotRoomsStartWithTheDrawnCountOfWorkingPetsAndSkipFailedDraws) {
  table->listPetSpawnConfig = {{PetType::COMMON, 50, -1}, {PetType::RARE, 50, -1}};  // no RARE kind
  struct Case {
    const char* name;
    std::vector<double> script;  // shuffle (2), bot room count, then per slot: type, index, variant
    std::vector<bool> filled;
  } cases[] = {
      {"none", {0, 1, 0}, {false, false, false, false, false, false}},
      {"three with a failed draw", {0, 1, 3, 10, 0, 10, 75, 20, 0, 20}, {true, false, true, false, false, false}},
      {"all six", {0, 1, 6, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1, 1, 0, 1}, {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Random::Script(c.script);
    // The first pass builds the map and later ones restart it, so each script meets a fresh start.
    if (map.root) {
      Restart({.withBotManager = true});
    } else {
      BuildMap({.withBotManager = true});
    }
    world.Step(1);
    // An empty script proves the number of draws: 10 values for the second case and 3 + 6 * 3 = 21
    // for the third.
    EXPECT_EQ(engine::Random::scriptRemaining(), 0u);
    Room* bot = BotRoom();
    ASSERT_NE(bot, nullptr);
    for (size_t i = 0; i < 6; ++i) {
      PetSlot* slot = bot->listSlot[i].get();
      EXPECT_EQ(slot->HasPet(), c.filled[i]) << "slot " << i;
      if (c.filled[i]) {
        EXPECT_EQ(slot->currentPet->state, PetState::WORKING);
        EXPECT_TRUE(slot->petSlotCoin->working);
        EXPECT_EQ(slot->petSlotCoin->currentCoin, 0);
      }
    }
    for (auto& s : MyRoom()->listSlot) EXPECT_FALSE(s->HasPet()) << "the player's room is never filled";
    // The script is global to the random source, so it is cleared before the next pass and the
    // next test.
    engine::Random::ClearScript();
  }
}

}  // namespace
