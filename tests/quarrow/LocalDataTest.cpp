// Data files are read back with the openssl command line, so the file format is checked apart
// from our own cipher.
#include <gtest/gtest.h>

#include <filesystem>

#include "Oracle.h"
#include "StoreClasses.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using Quarrow::DataChecker;
using Quarrow::LocalData;
using namespace quarrow_test;

namespace other_module {
// A second data class named PlayerData: it would share the first one's data file.
struct PlayerData : Quarrow::BaseData<PlayerData> {
  int x = 0;
  static constexpr auto Members() { return std::tuple{engine::Field("x", &PlayerData::x)}; }
  // Registers the type the way the other data classes do, so that only its name stands in the way.
  static void Describe(engine::TypeBuilder<PlayerData>& t) { DescribeDataClass(t); }
};
}  // namespace other_module

namespace {

const std::string kDevice = "device-one";
// The key has 15 characters and, with the D in front, makes the 16-character file name that the
// first test checks.
const std::string kPlayerKey = "C7DF087D8806272";  // MD5("QuarrowPlayerData"), openssl md5
const std::string kShopKey = "B7EB75F82F176B1";    // MD5("QuarrowShopData")

// Sequence numbers are stored 15 digits wide with leading zeros, so the device id starts at a
// fixed offset. Seq(2) is fourteen zeros and a 2.
std::string Seq(int64_t n) {
  std::string d = std::to_string(n);
  return std::string(15 - d.size(), '0') + d;
}

// Fixture around the static store. Tests play a restart of the program with NewRun, which forgets
// everything in memory while the files in the data folder stay.
class Store : public testing_support::WorldTest {
 public:
  void SetUp() override {
    RegisterStoreClasses();
    NewRun(kDevice);
  }
  void TearDown() override {
    DataChecker::SetDeviceIdSource(nullptr);
    LocalData::ResetRun();
  }
  // A new run of the program on a device: every static of the store starts again.
  void NewRun(const std::string& device) {
    LocalData::ResetRun();
    // The lambda keeps its own copy of the id, because the static source is used long after the
    // argument is gone.
    DataChecker::SetDeviceIdSource([device] { return device; });
  }
  std::string PlayerPath() const { return world.dataDir() + "/D" + kPlayerKey; }
  std::string SeqPath() const { return world.dataDir() + "/sequence"; }
  // The final string of the file as openssl decrypts it, without the byte order mark and padding.
  std::string FinalOnDisk(const std::string& path) const {
    std::string plain = DecryptWithOpenSsl(ReadAll(path));
    // Returns a readable marker instead of failing here, so the comparison in the test shows what
    // was wrong.
    if (plain.rfind("\xEF\xBB\xBF", 0) != 0) return "<no byte order mark>";
    plain.erase(0, 3);
    while (!plain.empty() && plain.back() == '\0') plain.pop_back();
    // Cutting the trailing zeros loses no content, because the data text ends with a brace and the
    // sequence text with a semicolon.
    return plain;
  }
  // Changes and saves the current object, so each further call in a run writes the next sequence
  // number.
  static std::shared_ptr<PlayerData> SavedPlayer(int coins) {
    auto p = PlayerData::Cache();
    p->coins = coins;
    p->Save();
    return p;
  }
  engine::LogCapture logs;
};

TEST_F(Store, FirstSaveWritesSequenceOneDeviceAndJson) {
  auto p = std::make_shared<PlayerData>();
  p->coins = 7;
  p->name = "Nu \"Q\"";
  p->Save();
  EXPECT_EQ(FinalOnDisk(PlayerPath()),
            Seq(1) + kDevice + R"({"coins":7,"name":"Nu \"Q\"","pets":[1,2],"speed":1.5})");
  // The sequence file lists each saved class as its key and last number, each followed by a
  // semicolon.
  EXPECT_EQ(FinalOnDisk(SeqPath()), kPlayerKey + ";1;");
  // The object was made by make_shared, so the store can share it and needs no copy.
  EXPECT_EQ(PlayerData::Cache(), p);  // the saved object is the current object
  ASSERT_TRUE(p->lastUpdateInPreviousSession);
  EXPECT_EQ(*p->lastUpdateInPreviousSession, Quarrow::kMinDateTime);  // no sequence file before
  auto name = std::filesystem::path(PlayerPath()).filename().string();
  EXPECT_EQ(name.size(), 16u);
  EXPECT_EQ(logs.Lines().size(), 0u);

  p->Save();
  EXPECT_EQ(FinalOnDisk(PlayerPath()).substr(0, 15), Seq(2));
  EXPECT_EQ(*p->lastUpdateInPreviousSession, Quarrow::kMinDateTime);  // set once
}

TEST_F(Store, SavingAnUnsharedObjectMakesItsCopyCurrent) {
  PlayerData local;
  local.coins = 3;
  local.Save();
  // A stack object cannot be shared, so the store keeps a copy of it. The pointer differs while
  // the values agree.
  auto cur = PlayerData::Cache();
  EXPECT_NE(cur.get(), &local);
  EXPECT_EQ(cur->coins, 3);
  // 15 sequence digits, the 10 characters of "device-one" and the first 10 of the JSON, up to the
  // 3.
  EXPECT_EQ(FinalOnDisk(PlayerPath()).substr(0, 15 + 10 + 10), Seq(1) + kDevice + "{\"coins\":3");
}

TEST_F(Store, PreviousSessionTimeIsTheSequenceFileTime) {
  SavedPlayer(1);
  // Read before the second save, because that save writes the sequence file again and changes its
  // time.
  auto written = engine::File::GetLastWriteTimeUtcMillis(SeqPath());
  ASSERT_TRUE(written);
  NewRun(kDevice);
  auto p = PlayerData::Cache();
  p->Save();
  EXPECT_EQ(p->lastUpdateInPreviousSession->time_since_epoch().count(), *written);
}

TEST_F(Store, InfoLineOnlyForClassesThatAskForIt) {
  SavedPlayer(3);
  EXPECT_EQ(logs.Count(LogLevel::Info), 0u);
  ShopData::Cache()->Save();
  EXPECT_TRUE(logs.Contains("<color=#03A9F4>Saved ShopData</color> seq=1\n{\"level\":1}", LogLevel::Info));
  EXPECT_EQ(FinalOnDisk(world.dataDir() + "/D" + kShopKey), Seq(1) + kDevice + "{\"level\":1}");
  // A newly saved class is added behind the ones already listed.
  EXPECT_EQ(FinalOnDisk(SeqPath()), kPlayerKey + ";1;" + kShopKey + ";1;");
}

TEST_F(Store, LoadsInTheSameRunComeFromMemoryWithoutChecks) {
  SavedPlayer(42);
  // The load below does not notice this, because within a run the bytes come from memory and the
  // file is not read again.
  WriteAll(PlayerPath(), "garbage that is no cipher text");
  auto p = PlayerData::Load();
  EXPECT_EQ(p->coins, 42);
  EXPECT_EQ(logs.Lines().size(), 0u);
}

TEST_F(Store, NextRunReadsTheFileAndLoadRefreshesInPlace) {
  SavedPlayer(42);
  NewRun(kDevice);
  auto p = PlayerData::Cache();
  EXPECT_EQ(p->coins, 42);
  p->coins = 5;  // not saved
  auto again = PlayerData::Load();
  // Load fills the existing object instead of replacing it, so everyone who holds the pointer sees
  // the unsaved 5 turn back into 42.
  EXPECT_EQ(again, p);
  EXPECT_EQ(p->coins, 42);
  EXPECT_EQ(logs.Lines().size(), 0u);
}

TEST_F(Store, MissingOrEmptyFileGivesDefaultsQuietlyAndWritesNothing) {
  auto p = PlayerData::Cache();
  EXPECT_EQ(p->coins, 100);
  EXPECT_EQ(p->pets, (std::vector<int>{1, 2}));
  EXPECT_FALSE(std::filesystem::exists(PlayerPath()));
  EXPECT_FALSE(std::filesystem::exists(SeqPath()));
  NewRun(kDevice);
  // An empty file is treated like a missing one: defaults, and no line in the log.
  WriteAll(PlayerPath(), "");
  EXPECT_EQ(PlayerData::Cache()->coins, 100);
  EXPECT_EQ(logs.Lines().size(), 0u);
}

TEST_F(Store, TamperedFilesAreRefusedAtTheNextRun) {
  // Each case saves twice, so the data file and the registry both stand at 2 before the tampering.
  // In the messages "correct" is what this run expects and "current" is what the file holds, so a
  // restored older copy reads correct=2, current=1.
  struct Case {
    const char* name;
    std::function<void(Store&, const std::string& older)> tamper;
    std::string device;  // of the next run
    LogLevel level;
    std::string line;
  };
  const Case cases[] = {
      {"copied from another device", [](Store&, const std::string&) {}, "device-two", LogLevel::Error,
       "Save file is corrupted: DUID correct=device-two, current=device-one"},
      {"older copy restored", [](Store& f, const std::string& older) { WriteAll(f.PlayerPath(), older); }, kDevice,
       LogLevel::Error, "Save file is corrupted: Sequence correct=2, current=1"},
      {"sequence file deleted", [](Store& f, const std::string&) { std::filesystem::remove(f.SeqPath()); }, kDevice,
       LogLevel::Error, "Save file is corrupted: Sequence correct=0, current=2"},
      {"truncated",
       [](Store& f, const std::string&) { WriteAll(f.PlayerPath(), ReadAll(f.PlayerPath()).substr(0, 17)); },
       kDevice, LogLevel::Exception, "not a complete block"},
      {"garbage JSON",
       [](Store& f, const std::string&) {
         // The sequence and the device are right here, so the file passes those checks and fails
         // only at the broken JSON.
         WriteAll(f.PlayerPath(), EncryptWithOpenSsl(Seq(2) + kDevice + "{\"coins\":"));
       },
       kDevice, LogLevel::Exception, ""},
      // 13 characters fill one block, so no zero padding lengthens the text.
      {"too short",
       [](Store& f, const std::string&) { WriteAll(f.PlayerPath(), EncryptWithOpenSsl(Seq(2).substr(0, 13))); },
       kDevice, LogLevel::Exception, "too short"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start at sequence 1 again. The files go first, then NewRun drops what memory
    // still holds of them.
    std::filesystem::remove(PlayerPath());
    std::filesystem::remove(SeqPath());
    NewRun(kDevice);
    SavedPlayer(11);
    std::string older = ReadAll(PlayerPath());
    SavedPlayer(22);
    c.tamper(*this, older);
    NewRun(c.device);
    // Only the lines of the simulated next run are to be counted.
    logs.Clear();
    auto p = PlayerData::Cache();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->coins, 100) << "a fresh default object";
    EXPECT_GE(logs.Count(c.level), 1u);
    if (!c.line.empty()) EXPECT_TRUE(logs.Contains(c.line, c.level));
    if (c.level == LogLevel::Error) {
      EXPECT_EQ(logs.Count(LogLevel::Error), 1u) << "one line per check that failed";
    }
  }
}

TEST_F(Store, RefusedFileStaysUntilTheNextSaveOverwritesIt) {
  SavedPlayer(11);
  SavedPlayer(22);
  std::filesystem::remove(SeqPath());
  NewRun(kDevice);
  EXPECT_EQ(PlayerData::Cache()->coins, 100);
  EXPECT_EQ(PlayerData::Load()->coins, 100);
  EXPECT_EQ(logs.Count(LogLevel::Error), 2u) << "each load reads and refuses it again";
  // The refused load left the registry at 0, so this save gets number 1 and replaces the file that
  // stood at 2.
  PlayerData::Cache()->Save();
  EXPECT_EQ(FinalOnDisk(PlayerPath()).substr(0, 15), Seq(1)) << "numbering starts again";
}

TEST_F(Store, SequenceOneLoadsWithTheSequenceFileDeleted) {
  SavedPlayer(11);
  // The registry then counts as 0 and the file holds 1. Being one ahead is accepted, as after a
  // save that stopped before its second write, and the registry is raised to 1.
  std::filesystem::remove(SeqPath());
  NewRun(kDevice);
  EXPECT_EQ(PlayerData::Cache()->coins, 11);
  EXPECT_EQ(DataChecker::RegisteredSequence(kPlayerKey), 1);
}

TEST_F(Store, SaveInterruptedBetweenItsTwoWritesKeepsTheNewData) {
  SavedPlayer(11);
  // The copies capture the sequence file at 1 and at 2, to be put back beside a newer data file.
  std::string seqAfterFirst = ReadAll(SeqPath());
  SavedPlayer(22);
  std::string seqAfterSecond = ReadAll(SeqPath());
  SavedPlayer(33);
  // The process died after the data file's write: the sequence file is the one before it.
  WriteAll(SeqPath(), seqAfterSecond);
  NewRun(kDevice);
  // The file holds 3 and the registry 2, a lead of one, so the newest data is taken.
  EXPECT_EQ(PlayerData::Cache()->coins, 33);
  EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
  EXPECT_EQ(FinalOnDisk(SeqPath()), kPlayerKey + ";3;") << "the registry was raised and kept";
  PlayerData::Cache()->Save();
  EXPECT_EQ(FinalOnDisk(PlayerPath()).substr(0, 15), Seq(4));

  // Two ahead is no interrupted save.
  WriteAll(SeqPath(), seqAfterFirst);
  NewRun(kDevice);
  // The data file now holds 4 while the registry is back at 1, so the file is refused and defaults
  // are given.
  EXPECT_EQ(PlayerData::Cache()->coins, 100);
  EXPECT_TRUE(logs.Contains("Save file is corrupted: Sequence correct=1, current=4", LogLevel::Error));
}

TEST_F(Store, UnreadableBytesLeaveTheCacheAndALiveObjectIsKept) {
  SavedPlayer(22);
  std::string good = ReadAll(PlayerPath());
  // 20 bytes are not a whole number of 16-byte cipher blocks, so the text cannot be decrypted.
  WriteAll(PlayerPath(), good.substr(0, 20));
  NewRun(kDevice);
  auto p = PlayerData::Cache();
  ASSERT_NE(p, nullptr) << "a fresh default rather than none";
  EXPECT_EQ(p->coins, 100);
  EXPECT_GE(logs.Count(LogLevel::Exception), 1u);

  p->coins = 55;
  logs.Clear();
  EXPECT_EQ(PlayerData::Load(), p);
  EXPECT_EQ(p->coins, 55) << "the live current object stays as it was";
  EXPECT_GE(logs.Count(LogLevel::Exception), 1u) << "the disk was read again, not stale bytes";

  WriteAll(PlayerPath(), good);
  // The unreadable bytes were not kept in memory, so the repaired file is picked up within the
  // same run.
  EXPECT_EQ(PlayerData::Load()->coins, 22);
}

TEST_F(Store, DeleteRewritesTheFileWithDefaults) {
  SavedPlayer(42);
  // Delete does not remove the file. It saves a default object under the next sequence number,
  // here 2, and makes that object current.
  auto fresh = PlayerData::Delete();
  EXPECT_EQ(fresh->coins, 100);
  EXPECT_EQ(PlayerData::Cache(), fresh);
  EXPECT_EQ(FinalOnDisk(PlayerPath()), Seq(2) + kDevice + R"({"coins":100,"name":"Pip","pets":[1,2],"speed":1.5})");
  NewRun(kDevice);
  EXPECT_EQ(PlayerData::Cache()->coins, 100);
}

TEST_F(Store, FailedDataFileWriteReportsAndLeavesTheSequence) {
  SavedPlayer(1);
  std::filesystem::remove(PlayerPath());
  std::filesystem::create_directory(PlayerPath());  // no file can be renamed over a folder
  auto p = PlayerData::Cache();
  p->coins = 9;
  // TrySave reports a failure as text, empty on success, and logs it as well.
  std::string error = p->TrySave();
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
  // The data file is written before the sequence, so a failed write leaves the registered number
  // at 1.
  EXPECT_EQ(DataChecker::RegisteredSequence(kPlayerKey), 1);
  EXPECT_EQ(PlayerData::Load()->coins, 9) << "the byte cache holds the new bytes";
}

TEST_F(Store, DataClassesOfTheScriptModule) {
  std::vector<std::string> names;
  for (const auto* t : LocalData::GetAllBaseData()) names.push_back(t->name());
  EXPECT_EQ(names, (std::vector<std::string>{"PlayerData", "ShopData"}));

  // The file key is made from the class name, so two classes of one name would overwrite each
  // other's data. The second is refused and the list stays as it was.
  EXPECT_FALSE(LocalData::Register<other_module::PlayerData>());
  EXPECT_TRUE(logs.Contains("already uses the name PlayerData", LogLevel::Error));
  EXPECT_EQ(LocalData::GetAllBaseData().size(), 2u);
  EXPECT_TRUE(LocalData::Register<PlayerData>()) << "registering a class again is no clash";
  EXPECT_EQ(LocalData::GetAllBaseData().size(), 2u);
}

TEST_F(Store, ZeroPaddingNeverReachesTheObject) {
  // Names of every length from 0 to 16 move the end of the final string through a whole block.
  for (int n = 0; n <= 16; ++n) {
    SCOPED_TRACE(n);
    auto p = PlayerData::Cache();
    p->name = std::string(n, 'n');
    p->Save();
    // Without a new run the object would come from memory, and the padding in the file would never
    // be looked at.
    NewRun(kDevice);
    EXPECT_EQ(PlayerData::Cache()->name, std::string(n, 'n'));
  }
  EXPECT_EQ(logs.Lines().size(), 0u);
}

}  // namespace
