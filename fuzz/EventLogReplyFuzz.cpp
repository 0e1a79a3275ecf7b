// Replies of the event-log server, read as the client reads them.
#include "FuzzSupport.h"
#include "engine/json/Json.h"
#include "sdk/OrvaneLog.h"

namespace {
// Fills the type parameter of GetPropertiesResponse, with one number and one string to convert.
struct Properties {
  int level = 0;
  std::string name;
  static constexpr auto Members() {
    return std::tuple{engine::Field("level", &Properties::level), engine::Field("name", &Properties::name)};
  }
};
}  // namespace

// The same text is read as each of the three reply types. The results are dropped, so only a crash
// or an escaping exception counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string_view text = fuzz::Text(data, size);
  (void)engine::JsonUtility::FromJson<Orvane::SessionStartResponse>(text);
  (void)engine::JsonUtility::FromJson<Orvane::Response>(text);
  (void)engine::JsonUtility::FromJson<Orvane::GetPropertiesResponse<Properties>>(text);
  return 0;
}
