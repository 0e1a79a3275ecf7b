/*
 * Keeps a save counter per key and the device id, and packs both in front of each JSON text so
 * that a later read can be checked against them. State() builds the shared registry on first use,
 * and the counter methods reach it from there. A save calls GetFinalString, writes the data file,
 * then calls IncAndSaveSequence. A load constructs a DataChecker from the decrypted text, asks
 * SequenceNotOk and DUIDNotOk, and calls AcceptSequence when both pass. No lock guards the
 * registry, so calls must not overlap across threads.
 */
#include "quarrow/data/DataChecker.h"

#include <charconv>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/File.h"
#include "engine/io/SystemInfo.h"
#include "quarrow/data/BaoMat.h"

namespace Quarrow {

namespace {

constexpr int64_t kMaxSequence = 999'999'999'999'999;  // 15 digits

}  // namespace

// index maps a key to its position in entries; entries are not removed one by one, so positions
// stay valid. A pointer or reference from Find or Register holds only until the next new key, when
// the vector may move its elements.
struct DataChecker::Registry {
  std::string path;
  std::string duid;
  std::vector<std::pair<std::string, int64_t>> entries;  // registration order
  std::unordered_map<std::string, size_t> index;

  int64_t* Find(const std::string& key) {
    auto it = index.find(key);
    return it == index.end() ? nullptr : &entries[it->second].second;
  }
  // A key already present keeps its number and value is ignored, so callers can pass 0 without
  // resetting a counter.
  int64_t& Register(const std::string& key, int64_t value) {
    if (int64_t* n = Find(key)) return *n;
    index.emplace(key, entries.size());
    entries.emplace_back(key, value);
    return entries.back().second;
  }
};

namespace {

std::function<std::string()>& DeviceIdSource() {
  static std::function<std::string()> source;
  return source;
}


// from_chars skips no blanks and takes no plus sign, and the end check refuses leftovers: "12a"
// fails although 12 was parsed.
bool ParseInt64(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

// Byte offset of the code point `count` code points into valid UTF-8 text (npos when shorter).
size_t CodePointOffset(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count; ++n) {
    if (i >= text.size()) return std::string_view::npos;
    auto b = static_cast<unsigned char>(text[i]);
    // The lead byte alone gives the length of the sequence. For "aé" and count 2, i goes 0, 1, 3.
    i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  }
  return i <= text.size() ? i : std::string_view::npos;
}

}  // namespace

// Set-up once per run, at first use: path, empty registry, device id, then the sequence file.
std::unique_ptr<DataChecker::Registry>& DataChecker::Slot() {
  static std::unique_ptr<Registry> r;
  return r;
}

DataChecker::Registry& DataChecker::State() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<Registry>();
    slot->path = engine::Application::persistentDataPath() + "/sequence";
    auto& source = DeviceIdSource();
    slot->duid = DataChecker::MakeDUID(source ? source() : engine::SystemInfo::deviceUniqueIdentifier());
    // Runs last because it reads the path from the slot and registers into it.
    LoadSequence();
  }
  return *slot;
}

std::string DataChecker::MakeDUID(std::string_view platformId) {
  std::string id(platformId == engine::SystemInfo::kUnsupported ? std::string_view("unsupported") : platformId);
  size_t cut = CodePointOffset(id, DUID_LENGTH);
  if (cut != std::string::npos) return id.substr(0, cut);
  size_t have = 0;
  while (CodePointOffset(id, have + 1) != std::string::npos) ++have;
  // Pads by code points, not bytes: "abc" has 3, so seven 'x' follow, and an empty id becomes ten.
  id.append(DUID_LENGTH - have, 'x');
  return id;
}

const std::string& DataChecker::myDUID() { return State().duid; }
const std::string& DataChecker::SEQUENCE_FILE_PATH() { return State().path; }

void DataChecker::SetDeviceIdSource(std::function<std::string()> source) { DeviceIdSource() = std::move(source); }
void DataChecker::ResetRun() { Slot().reset(); }

void DataChecker::LoadSequence() {
  Registry& r = *Slot();
  try {
    if (!engine::File::Exists(r.path)) return;
    auto bytes = engine::File::ReadAllBytes(r.path);
    if (!bytes) throw std::runtime_error("cannot read the sequence file");
    std::string text = BaoMat::GiaiMa(*bytes);
    std::vector<std::string_view> pieces;
    std::string_view rest = text;
    // Cuts at each semicolon and drops empty pieces, so "a;3;b;7;" gives a, 3, b, 7. The pieces
    // are views into text, which must outlive them.
    while (!rest.empty()) {
      size_t semi = rest.find(';');
      std::string_view piece = rest.substr(0, semi);
      if (!piece.empty()) pieces.push_back(piece);
      if (semi == std::string_view::npos) break;
      rest.remove_prefix(semi + 1);
    }
    // An odd last piece is the cipher's zero padding.
    for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
      std::string key(pieces[i]);
      int64_t n = 0;
      if (!ParseInt64(pieces[i + 1], n)) throw std::runtime_error("sequence file: not a number for a key");
      // Register would silently keep the first number, so a repeated key is caught before the
      // call.
      if (r.Find(key)) throw std::runtime_error("sequence file: a key given twice");
      r.Register(key, n);
    }
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

std::string DataChecker::RegistryText() {
  std::string text;
  for (const auto& [key, n] : State().entries) text += key + ";" + std::to_string(n) + ";";
  return text;
}

void DataChecker::WriteSequenceFile() {
  Registry& r = State();
  try {
    if (!engine::File::WriteAllBytes(r.path, BaoMat::MaHoa(RegistryText())))
      throw std::runtime_error("cannot write the sequence file");
  } catch (const std::exception& e) {
    engine::Debug::LogException(e);
  }
}

int64_t DataChecker::RegisteredSequence(const std::string& key) {
  int64_t* n = State().Find(key);
  return n ? *n : 0;
}

std::string DataChecker::GetFinalString(const std::string& key, const std::string& json) {
  Registry& r = State();
  // Only computes the next number; the counter itself stays put until IncAndSaveSequence. With 41
  // registered the text starts with 000000000000042, and a save that fails before the increment
  // uses 42 again.
  int64_t next = r.Register(key, 0) + 1;
  if (next > kMaxSequence) throw std::overflow_error("save sequence number has no digits left");
  std::string digits = std::to_string(next);
  return std::string(SEQ_LENGTH - digits.size(), '0') + digits + r.duid + json;
}

// A failed write of the sequence file is logged, not thrown, so the raised number still counts for
// the rest of the run.
int64_t DataChecker::IncAndSaveSequence(const std::string& key) {
  int64_t& n = State().Register(key, 0);
  ++n;
  int64_t result = n;
  WriteSequenceFile();
  return result;
}

DataChecker::DataChecker(std::string k, std::string text) : key(std::move(k)), finalString(std::move(text)) {
  size_t seqEnd = CodePointOffset(finalString, SEQ_LENGTH);
  size_t duidEnd = CodePointOffset(finalString, SEQ_LENGTH + DUID_LENGTH);
  if (duidEnd == std::string::npos) throw std::invalid_argument("save file is too short");
  std::string_view digits = std::string_view(finalString).substr(0, seqEnd);
  // The first 15 code points end at byte 15 only if each is a single byte. The digit loop then
  // rules out a sign, which ParseInt64 alone would accept.
  bool allDigits = seqEnd == static_cast<size_t>(SEQ_LENGTH);
  for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
  if (!allDigits || !ParseInt64(digits, seq)) throw std::invalid_argument("save file sequence is not a number");
  duid = finalString.substr(seqEnd, duidEnd - seqEnd);
  json = finalString.substr(duidEnd);
}

bool DataChecker::SequenceNotOk() const {
  int64_t correct = RegisteredSequence(key);
  // With 41 registered, 41 and 42 pass, while 40 (an older copy) and 43 are refused.
  if (seq == correct || seq == correct + 1) return false;
  engine::Debug::LogError("Save file is corrupted: Sequence correct=" + std::to_string(correct) +
                          ", current=" + std::to_string(seq));
  return true;
}

bool DataChecker::DUIDNotOk() const {
  const std::string& mine = myDUID();
  if (duid == mine) return false;
  engine::Debug::LogError("Save file is corrupted: DUID correct=" + mine + ", current=" + duid);
  return true;
}

void DataChecker::AcceptSequence() const {
  Registry& r = State();
  int64_t& n = r.Register(key, 0);
  // An equal number needs no change. A file numbered 1 whose key is not registered yet is one
  // ahead of 0, so it raises the new entry to 1.
  if (seq != n + 1) return;
  engine::Debug::LogWarning("Save file of an interrupted save accepted: sequence " + std::to_string(seq));
  n = seq;
  WriteSequenceFile();
}

}  // namespace Quarrow
