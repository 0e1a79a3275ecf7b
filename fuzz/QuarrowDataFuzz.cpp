// The utility library's data files: the cipher text, the sequence and device prefix and the
// JSON behind them, read back through the store's own load.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "FuzzPlayerData.h"
#include "FuzzSupport.h"
#include "quarrow/data/BaseData.h"
#include "quarrow/data/DataChecker.h"
#include "quarrow/data/LocalData.h"

namespace {

// The data file of PlayerData, found after one real save.
const std::string& DataFile() {
  static const std::string path = [] {
    Quarrow::LocalData::Register<PlayerData>();
    Quarrow::LocalData::Save(PlayerData{});
    for (const auto& e : std::filesystem::directory_iterator(fuzz::Setup())) {
      std::string name = e.path().filename().string();
      if (name.size() > 1 && name[0] == 'D') return e.path().string();
    }
    return std::string();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string bytes(fuzz::Text(data, size));
  // The plain text behind the cipher: sequence digits, device id, JSON.
  try {
    Quarrow::DataChecker checker("Player", bytes);
    (void)checker.SequenceNotOk();
    (void)checker.DUIDNotOk();
  } catch (const std::exception&) {  // too short or not a sequence: refused by contract
  }
  // The whole file, cipher text included.
  if (DataFile().empty()) __builtin_trap();
  { std::ofstream(DataFile(), std::ios::binary | std::ios::trunc) << bytes; }  // no fsync: speed
  Quarrow::LocalData::ResetRun();
  try {
    (void)Quarrow::LocalData::Load<PlayerData>(nullptr);
  } catch (const std::exception&) {  // bytes that cannot be decoded throw by contract
  }
  return 0;
}
