// The saved room record ("myRoom") as the game reads it back.
#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "game/logic/data/RoomData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string text(fuzz::Text(data, size));
  if (auto room = RoomData::FromJson(text)) (void)engine::JsonConvert::SerializeObject(*room);
  return 0;
}
