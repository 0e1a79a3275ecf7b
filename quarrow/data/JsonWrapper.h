#pragma once
// The store's JSON: the engine JSON utility, with reading errors thrown to the store's callers.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Quarrow {

class JsonWrapper {
 public:
  template <engine::Record T>
  static std::string ToJson(const T& obj, bool prettyPrint = false) {
    return engine::JsonUtility::ToJson(obj, prettyPrint);
  }

  // Into objectToOverwrite (only the members present in json), or into a new T when it is null.
  // Reading stops at the first U+0000 behind the object. Throws std::runtime_error for JSON the
  // utility rejects; the object is then unchanged.
  template <engine::Record T>
  static std::shared_ptr<T> FromJsonOverwrite(std::string_view json, std::shared_ptr<T> objectToOverwrite) {
    if (!objectToOverwrite) objectToOverwrite = std::make_shared<T>();
    engine::JsonStatus st = engine::JsonUtility::FromJsonOverwrite(json, *objectToOverwrite);
    if (!st) throw std::runtime_error(st.error);
    return objectToOverwrite;
  }
};

}  // namespace Quarrow
