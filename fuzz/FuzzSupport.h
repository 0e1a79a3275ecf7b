#pragma once
// Shared pieces of the fuzz targets: a quiet log and a private data folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Once per process: logs off (the decoders log every bad input) and a fresh data folder.
inline const std::string& Setup() {
  static const std::string folder = [] {
    engine::Debug::SetLevel("off");
    std::string tmpl = (std::filesystem::temp_directory_path() / "petheist-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(tmpl.data());
    std::string path = made ? made : "/tmp";
    engine::Application::SetPersistentDataPath(path);
    return path;
  }();
  return folder;
}

}  // namespace fuzz
