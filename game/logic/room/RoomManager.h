#pragma once
// Gives every character of the map a room at random when the map is created.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class CharacterBase;
class Room;

class RoomManager : public engine::Component {
 public:
  static engine::Ref<RoomManager> INSTANCE;

  std::vector<engine::Ref<Room>> listRoom;
  std::vector<engine::Ref<CharacterBase>> listCharacter;

  void RandomCharacterWithRoom();

  // The player's room of the live manager, or null.
  static Room* MyRoom();
  // Pets placed in the player's room and the coins pending on its pads (headless summary).
  static int MyRoomPetCount();
  static int64_t MyRoomPendingCoins();

  void Awake() override;
};
