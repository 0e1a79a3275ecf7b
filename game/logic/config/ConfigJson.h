#pragma once
// Designer tables are read with the engine JSON utility over each record's member list:
// members missing from the file keep the record's defaults.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/Resources.h"
#include "engine/json/Json.h"

namespace config_json {

template <engine::Record T>
std::shared_ptr<T> FromJson(const std::string& text, const std::string& what) {
  auto obj = std::make_shared<T>();
  engine::JsonStatus st = engine::JsonUtility::FromJsonOverwrite(text, *obj);
  if (!st) {
    engine::Debug::LogError(what + ": " + st.error);
    return nullptr;
  }
  return obj;
}

// A table asset is loaded once per run and shared by everything that refers to it.
template <class M>
std::shared_ptr<M> LoadCached(const std::string& resourcePath) {
  static std::map<std::string, std::shared_ptr<M>> cache;
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto file = engine::Resources::Load<typename M::File>(resourcePath);
  if (!file) {
    engine::Debug::LogError("Table not found or unreadable: " + resourcePath);
    return nullptr;
  }
  auto m = M::FromFile(std::move(*file));
  cache[resourcePath] = m;
  return m;
}

// Tables keep their records behind shared pointers, so that a record handed out (a chosen map,
// a pet kind, a level) stays valid; the files hold them by value.
template <class T>
std::vector<std::shared_ptr<T>> Share(std::vector<T>&& records) {
  std::vector<std::shared_ptr<T>> out;
  out.reserve(records.size());
  for (auto& r : records) out.push_back(std::make_shared<T>(std::move(r)));
  return out;
}

}  // namespace config_json
