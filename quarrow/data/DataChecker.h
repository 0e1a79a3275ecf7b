#pragma once
// Binds each data file to this device and to its class's latest save: a save sequence number
// per data key (the registry, kept in the encrypted "/sequence" file) and the device id.
//
// A file's final string: 15 digits of sequence number, 10 characters of device id, the JSON.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quarrow {

class DataChecker {
 public:
  // Splits a decrypted data file. Throws std::invalid_argument when it is shorter than 25
  // characters or its first 15 characters are not a decimal number.
  DataChecker(std::string key, std::string finalString);

  std::string key;
  std::string finalString;
  int64_t seq = 0;
  std::string duid;
  std::string json;  // zero padding of the cipher still at its end

  // The final string for the next save of key (registers key at 0 when new). Throws
  // std::overflow_error once the number would not fit its 15 digits.
  static std::string GetFinalString(const std::string& key, const std::string& json);
  // After a data file was written: raises key's number by 1, rewrites the sequence file and
  // gives the new number.
  static int64_t IncAndSaveSequence(const std::string& key);

  // True, with an error line, when the file's number is neither the registered one nor exactly
  // one ahead of it (what a save interrupted between its two writes leaves behind).
  bool SequenceNotOk() const;
  // True, with an error line, when the file comes from another device.
  bool DUIDNotOk() const;
  // For a file that passed both checks: a number one ahead raises the registry to it.
  void AcceptSequence() const;

  static const std::string& SEQUENCE_FILE_PATH();
  // The registered number of key, 0 when it is not registered.
  static int64_t RegisteredSequence(const std::string& key);
  // The registry text: "{key};{number};" for each key in registration order.
  static std::string RegistryText();
  // The platform's id as a 10-character device id ("n/a" reads as "unsupported").
  static std::string MakeDUID(std::string_view platformId);
  static const std::string& myDUID();

  // Tests: where the platform's device id comes from (null: the engine's), and a new run.
  static void SetDeviceIdSource(std::function<std::string()> source);
  static void ResetRun();

  static constexpr int DUID_LENGTH = 10;
  static constexpr int SEQ_LENGTH = 15;

 private:
  struct Registry;
  static std::unique_ptr<Registry>& Slot();
  static Registry& State();
  static void LoadSequence();
  static void WriteSequenceFile();
};

}  // namespace Quarrow
