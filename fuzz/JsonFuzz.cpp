// The JSON reader and both facilities on any text: errors come back, nothing crashes, recurses
// without bound or echoes more than an excerpt.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "FuzzSupport.h"
#include "engine/json/Json.h"

namespace {

enum class Kind { A = 0, B = 1 };
// The pointer parameter only selects the overload by enum type; its value is not read.
constexpr auto EnumEntries(Kind*) { return std::array{engine::EnumEntry{"A", Kind::A}, engine::EnumEntry{"B", Kind::B}}; }

// Reached from Record through a list, a string-keyed map and a shared pointer, so nested objects
// are converted along each of these routes.
struct Inner {
  int64_t n = 0;
  float f = 0;
  std::optional<std::string> s;
  static constexpr auto Members() {
    return std::tuple{engine::Field("n", &Inner::n), engine::Field("f", &Inner::f), engine::Field("s", &Inner::s)};
  }
};

// Mixes scalars, an enum, containers, a pointer and a raw tree, so that one input can reach many
// conversions. The keys of byId are integers, which JSON has to carry as text. A member left out
// of Members() is not listed for conversion.
struct Record {
  int i = 0;
  uint8_t u = 0;
  bool b = false;
  double d = 0;
  Kind k = Kind::A;
  std::string text;
  std::vector<Inner> list;
  std::map<int, std::string> byId;
  std::map<std::string, Inner> byName;
  std::shared_ptr<Inner> ptr;
  engine::Json raw;
  static constexpr auto Members() {
    using engine::Field;
    return std::tuple{Field("i", &Record::i),       Field("u", &Record::u),       Field("b", &Record::b),
                      Field("d", &Record::d),       Field("k", &Record::k),       Field("text", &Record::text),
                      Field("list", &Record::list), Field("byId", &Record::byId), Field("byName", &Record::byName),
                      Field("ptr", &Record::ptr),   Field("raw", &Record::raw)};
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Setup();
  std::string_view text = fuzz::Text(data, size);
  engine::Json tree;
  std::string error;
  if (engine::ParseJson(text, tree, error)) {
    std::string excerpt = engine::JsonExcerpt(tree);
    // The bound is in bytes and leaves room beyond the limit itself: for a limit of 100, a size of
    // 200 passes and 201 traps.
    if (excerpt.size() > 2 * engine::kExcerptLength) __builtin_trap();
    auto again = engine::JsonConvert::FromValue<Record>(tree);
    // Only a record that converted is written back out.
    if (again) (void)engine::JsonConvert::SerializeObject(*again);
  } else if (error.size() > 2 * engine::kExcerptLength) {
    __builtin_trap();  // an error line must not echo the input
  }
  // Converts straight from the text, whether or not ParseJson accepted it, while the branch above
  // starts from the parsed tree.
  auto converted = engine::JsonConvert::DeserializeObject<Record>(text);
  if (converted) (void)engine::JsonUtility::ToJson(*converted);
  // Both calls below fill this one record, so the second can meet members the first has already
  // set.
  Record target;
  (void)engine::JsonConvert::PopulateObject(text, target);
  (void)engine::JsonUtility::FromJsonOverwrite(text, target);
  (void)engine::Excerpt(text);
  return 0;
}
