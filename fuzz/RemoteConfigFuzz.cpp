// The remote configuration: the published file as the stand-in service fetches it, then the
// SDK's load of the activated values (the record and its encoded members).
#include <fstream>
#include <stdexcept>

#include "FuzzSupport.h"
#include "engine/services/RemoteConfigService.h"
#include "sdk/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string text(fuzz::Text(data, size));
  engine::RemoteConfigService::Reset();
  { std::ofstream(engine::RemoteConfigService::OverridePath(), std::ios::binary) << text; }
  auto fetch = engine::RemoteConfigService::FetchAndActivateAsync();
  fetch.Wait();
  for (const auto& key : engine::RemoteConfigService::Keys()) (void)engine::RemoteConfigService::GetValue(key);
  try {
    auto config = Orvane::RemoteConfig::FromRemoteValues(text);  // a value that does not convert throws
    config->DecodeData();
    (void)config->ToJson();
  } catch (const std::exception&) {
  }
  return 0;
}
