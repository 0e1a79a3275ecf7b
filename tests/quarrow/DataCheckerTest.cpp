/*
 * Checks how a save string is numbered, tied to a device and judged when it is read back. A final
 * string is 15 digits of sequence number, a device id of ten characters and the JSON; the last
 * number of each key is also kept in a registry, stored encrypted in a separate sequence file.
 * GetFinalString registers a key and proposes the next number, and IncAndSaveSequence then raises
 * and stores it. DataChecker keeps this state in statics, so the fixture resets it around each
 * test and NewRun imitates a program restart. The sequence file is written and read through
 * openssl here, independently of the code under test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Oracle.h"
#include "engine/io/SystemInfo.h"
#include "quarrow/data/DataChecker.h"
#include "support/TestWorld.h"

using engine::LogLevel;
using Quarrow::DataChecker;
using namespace quarrow_test;

namespace {

const std::string kDevice = "device-one";  // exactly 10 characters

// The helpers are public because the lambdas of the damaged file test call them through a
// SaveChecks&, which protected access would not allow from a derived test class.
class SaveChecks : public testing_support::WorldTest {
 public:
  void SetUp() override { NewRun(kDevice); }
  void TearDown() override {
    DataChecker::SetDeviceIdSource(nullptr);
    DataChecker::ResetRun();
  }
  // Drops what is held in memory but leaves the sequence file on disk, so the next lookup depends
  // on what was stored. The lambda copies the id, since it outlives the argument.
  void NewRun(const std::string& deviceId) {
    DataChecker::ResetRun();
    DataChecker::SetDeviceIdSource([deviceId] { return deviceId; });
  }
  std::string SeqPath() const { return world.dataDir() + "/sequence"; }
  void WriteSequenceText(const std::string& text) { WriteAll(SeqPath(), EncryptWithOpenSsl(text)); }
  static void Save(const std::string& key, int times) {
    for (int i = 0; i < times; ++i) {
      // Must come before the increment, as in a real save: this call is what puts a new key into
      // the registry, at 0.
      DataChecker::GetFinalString(key, "{}");
      DataChecker::IncAndSaveSequence(key);
    }
  }
  // Pads to 15 digits, so 42 becomes 000000000000042. The number itself may have no more than 15
  // digits.
  static std::string Final(int64_t seq, const std::string& duid, const std::string& json = "{}") {
    std::string digits = std::to_string(seq);
    return std::string(15 - digits.size(), '0') + digits + duid + json;
  }
  // What the store does with a file read from disk: refuse, or accept.
  static bool Refused(const DataChecker& c) {
    // The device id is checked only if the sequence is right, so a string wrong in both logs just
    // the sequence line.
    bool refused = c.SequenceNotOk() || c.DUIDNotOk();
    if (!refused) c.AcceptSequence();
    return refused;
  }
  engine::LogCapture logs;
};

TEST_F(SaveChecks, DeviceIdIsCutOrPaddedToTenCharacters) {
  struct Case {
    std::string platform, duid;
  };
  const Case cases[] = {
      {"n/a", "unsupporte"},
      {"abc", "abcxxxxxxx"},
      {"0123456789abcdef", "0123456789"},
      {"0123456789", "0123456789"},
      {"", "xxxxxxxxxx"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9xxxxxxx"},  // counted in characters, not bytes
  };
  // The last case has three characters in five bytes and therefore gets seven x.
  for (const auto& c : cases) EXPECT_EQ(DataChecker::MakeDUID(c.platform), c.duid) << c.platform;
  EXPECT_EQ(DataChecker::myDUID(), kDevice);
  EXPECT_EQ(DataChecker::MakeDUID(engine::SystemInfo::deviceUniqueIdentifier()).size(), 10u);
}

TEST_F(SaveChecks, FirstSaveNumbersOneAndRegistersTheKey) {
  EXPECT_EQ(DataChecker::GetFinalString("K", "{\"a\":1}"), "000000000000001" + kDevice + "{\"a\":1}");
  EXPECT_EQ(DataChecker::RegisteredSequence("K"), 0);  // only the write raises it
  EXPECT_EQ(DataChecker::IncAndSaveSequence("K"), 1);
  EXPECT_EQ(DataChecker::RegistryText(), "K;1;");
  EXPECT_EQ(DataChecker::GetFinalString("K", "{}"), "000000000000002" + kDevice + "{}");
  EXPECT_EQ(DataChecker::SEQUENCE_FILE_PATH(), SeqPath());
}

TEST_F(SaveChecks, SequenceFileHoldsTheRegistryTextAndIsReadAtTheNextRun) {
  Save("K1", 3);
  Save("K2", 12);
  EXPECT_EQ(DecryptWithOpenSsl(ReadAll(SeqPath())), PaddedPlain("K1;3;K2;12;"));
  EXPECT_EQ(PaddedPlain("K1;3;K2;12;").size(), 16u);  // two bytes of zero padding at its end

  NewRun(kDevice);
  EXPECT_EQ(DataChecker::RegisteredSequence("K1"), 3);
  EXPECT_EQ(DataChecker::RegisteredSequence("K2"), 12);
  EXPECT_EQ(DataChecker::GetFinalString("K1", "{}").substr(0, 15), "000000000000004");
  EXPECT_EQ(logs.Count(LogLevel::Exception), 0u);
}

TEST_F(SaveChecks, KeyWhoseFirstWriteFailedIsStoredAtZero) {
  DataChecker::GetFinalString("Lost", "{}");  // its data file was never written
  Save("K", 1);
  // The write stores the whole registry, including the key still at 0, in the order of
  // registration and not of the alphabet.
  EXPECT_EQ(DecryptWithOpenSsl(ReadAll(SeqPath())), PaddedPlain("Lost;0;K;1;"));
}

TEST_F(SaveChecks, DamagedSequenceFileKeepsThePairsBeforeTheDamage) {
  struct Case {
    const char* name;
    std::function<void(SaveChecks&)> write;
    int64_t a, b, c;
  };
  const Case cases[] = {
      {"not a number", [](SaveChecks& f) { f.WriteSequenceText("A;1;B;x;C;3;"); }, 1, 0, 0},
      {"key twice", [](SaveChecks& f) { f.WriteSequenceText("A;1;A;2;C;3;"); }, 1, 0, 0},
      {"partial block", [](SaveChecks& f) { WriteAll(f.SeqPath(), EncryptWithOpenSsl("A;1;").substr(0, 9)); }, 0, 0,
       0},
      {"empty", [](SaveChecks& f) { WriteAll(f.SeqPath(), ""); }, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.write(*this);
    logs.Clear();
    // The log is cleared before this restart, so the single exception expected below comes from
    // reading the damaged file, once for all three lookups.
    NewRun(kDevice);
    EXPECT_EQ(DataChecker::RegisteredSequence("A"), c.a);
    // Reading stops at the first bad pair: in the first case C;3 is well formed but comes after
    // B;x and is lost too.
    EXPECT_EQ(DataChecker::RegisteredSequence("B"), c.b);
    EXPECT_EQ(DataChecker::RegisteredSequence("C"), c.c);
    EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
  }
  std::filesystem::remove(SeqPath());
  logs.Clear();
  NewRun(kDevice);
  EXPECT_EQ(DataChecker::RegistryText(), "");
  EXPECT_EQ(logs.Lines().size(), 0u);  // no sequence file is no error
}

TEST_F(SaveChecks, CheckMatrix) {
  // With 3 registered, a file may carry 3, or 4 if the save was cut off between writing the data
  // and raising the registry.
  Save("K", 3);
  struct Case {
    int64_t seq;
    std::string duid;
    bool refused;
    std::string line;  // the one error line, if any
    int64_t registeredAfter;
  };
  const Case cases[] = {
      {3, kDevice, false, "", 3},
      {2, kDevice, true, "Save file is corrupted: Sequence correct=3, current=2", 3},
      {5, kDevice, true, "Save file is corrupted: Sequence correct=3, current=5", 3},
      {3, "other-dev!", true, "Save file is corrupted: DUID correct=device-one, current=other-dev!", 3},
      {4, "other-dev!", true, "Save file is corrupted: DUID correct=device-one, current=other-dev!", 3},
      {5, "other-dev!", true, "Save file is corrupted: Sequence correct=3, current=5", 3},
      {4, kDevice, false, "", 4},  // an interrupted save: accepted and the registry raised
  };
  // The cases share one registry, so the accepted 4 has to come last: it raises the number the
  // others are compared with.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.seq) + " " + c.duid);
    logs.Clear();
    DataChecker checker("K", Final(c.seq, c.duid));
    EXPECT_EQ(Refused(checker), c.refused);
    EXPECT_EQ(logs.Count(LogLevel::Error), c.line.empty() ? 0u : 1u);
    if (!c.line.empty()) EXPECT_TRUE(logs.Contains(c.line, LogLevel::Error));
    EXPECT_EQ(DataChecker::RegisteredSequence("K"), c.registeredAfter);
  }
  NewRun(kDevice);
  EXPECT_EQ(DataChecker::RegisteredSequence("K"), 4) << "the raised number was kept in the sequence file";

  // An unregistered key (no sequence file entry) accepts only sequence 1.
  EXPECT_TRUE(Refused(DataChecker("New", Final(2, kDevice))));
  EXPECT_TRUE(logs.Contains("Sequence correct=0, current=2", LogLevel::Error));
  EXPECT_FALSE(Refused(DataChecker("New", Final(1, kDevice))));
  EXPECT_EQ(DataChecker::RegisteredSequence("New"), 1);
}

TEST_F(SaveChecks, SplitsFinalStrings) {
  DataChecker c("K", Final(42, kDevice, std::string("{\"a\":\"\xC3\xA9\"}") + std::string(3, '\0')));
  EXPECT_EQ(c.seq, 42);
  EXPECT_EQ(c.duid, kDevice);
  EXPECT_EQ(c.json, std::string("{\"a\":\"\xC3\xA9\"}") + std::string(3, '\0'));
  EXPECT_EQ(DataChecker("K", Final(1, kDevice, "")).json, "");

  // Number and id take 15 + 10 = 25 characters, the shortest valid string; 24 is one too few.
  EXPECT_THROW(DataChecker("K", Final(1, kDevice, "").substr(0, 24)), std::invalid_argument);
  EXPECT_THROW(DataChecker("K", "00000000000000x" + kDevice + "{}"), std::invalid_argument);
  // The sign takes the place of a digit, so the length is right and only a strict check for digits
  // refuses it.
  EXPECT_THROW(DataChecker("K", "-00000000000001" + kDevice + "{}"), std::invalid_argument);
}

TEST_F(SaveChecks, SequenceNumberStopsAtFifteenDigits) {
  // One below the largest number of 15 digits: the next save still fits, the one after would need
  // a sixteenth digit and shift the id and the JSON.
  WriteSequenceText("K;999999999999998;");
  NewRun(kDevice);
  EXPECT_EQ(DataChecker::GetFinalString("K", "{}").substr(0, 15), "999999999999999");
  DataChecker::IncAndSaveSequence("K");
  EXPECT_THROW(DataChecker::GetFinalString("K", "{}"), std::overflow_error);
}

TEST_F(SaveChecks, FailedSequenceWriteKeepsTheRaisedNumberInMemory) {
  std::filesystem::create_directory(SeqPath());  // a rename over a folder fails, even for root
  DataChecker::GetFinalString("K", "{}");
  // The failed write is logged and not thrown, and the caller still gets the raised number.
  EXPECT_EQ(DataChecker::IncAndSaveSequence("K"), 1);
  EXPECT_EQ(logs.Count(LogLevel::Exception), 1u);
  EXPECT_EQ(DataChecker::RegisteredSequence("K"), 1);
}

}  // namespace
