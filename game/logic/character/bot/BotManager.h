#pragma once
// Fills every bot room with working pets when the map starts; bot rooms are never saved.
#include "engine/core/Component.h"

class BotManager : public engine::Component {
 public:
  static engine::Ref<BotManager> INSTANCE;

  void InitBot();

  // Headless summary of the live room manager: pets of bot rooms' slots walking home or working,
  // and pets being carried (a carried pet still stands in the slot it was taken from).
  static int BotRoomPetCount();
  static int CarriedPetCount();

  void Start() override;
};
