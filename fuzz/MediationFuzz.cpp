// The mediation stand-in's settings file in the data folder.
#include <fstream>

#include "FuzzSupport.h"
#include "engine/services/MediationService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  { std::ofstream(engine::MediationService::OverridePath(), std::ios::binary) << fuzz::Text(data, size); }
  engine::MediationService::ReloadSettings();
  const auto& s = engine::MediationService::Settings();
  if (!(s.bannerRefreshSeconds > 0)) __builtin_trap();  // would reload banners every frame
  return 0;
}
