// Stored encrypted values as read back from the preference store and the data files: the
// game's saved values, the SDK's preference records and the utility library's cipher text.
#include <stdexcept>

#include "FuzzSupport.h"
#include "game/common/AntiCheatPref.h"
#include "quarrow/data/BaoMat.h"
#include "sdk/EncryptUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string text(fuzz::Text(data, size));
  (void)AntiCheatPref::Decrypt(text);
  try {
    (void)Orvane::Core::Pref::EncryptUtils::Decrypt(text);
  } catch (const std::exception&) {
  }
  try {
    (void)Quarrow::BaoMat::GiaiMa(text);  // bad bytes throw by contract
  } catch (const std::exception&) {
  }
  return 0;
}
