#pragma once
// Designer-made assets: Resources::Load("OrvaneSdk/Orvane.OrvaneConfig") reads
// <assets>/resources/OrvaneSdk/Orvane.OrvaneConfig.json.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"

namespace engine {

class Resources {
 public:
  // The asset's text; nullopt when it does not exist. Paths are relative, "/"-separated and
  // may not leave the resources folder ("..", absolute paths and empty parts are refused).
  static std::optional<std::string> LoadText(std::string_view path);
  static std::string PathOf(std::string_view path);  // empty for a refused path

  // The asset read into a new T with the engine JSON utility; null when missing or unreadable
  // (the reading error is logged).
  template <Record T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return nullptr;
    auto obj = std::make_shared<T>();
    JsonStatus st = JsonUtility::FromJsonOverwrite(*text, *obj);
    if (!st) {
      Debug::LogError("Resources: " + std::string(path) + ": " + st.error);
      return nullptr;
    }
    return obj;
  }
};

}  // namespace engine
