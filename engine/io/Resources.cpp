/*
 * Maps a relative asset name to a JSON file under the resources folder and reads it. LoadText
 * relies on PathOf, whose empty result means a refused name.
 */
#include "engine/io/Resources.h"

#include "engine/core/Application.h"
#include "engine/io/File.h"

namespace engine {

std::string Resources::PathOf(std::string_view path) {
  // A zero byte would end the name early at the system call and drop the ".json".
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
      path.find('\\') != std::string_view::npos)
    return {};
  size_t start = 0;
  // Including size() catches a trailing slash: "a/" leaves start at 2, where the part is empty and
  // refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return {};
    start = end + 1;
  }
  return Application::assetsPath() + "/resources/" + std::string(path) + ".json";
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
  std::string file = PathOf(path);
  if (file.empty()) {
    Debug::LogWarning("Resources: refused path " + std::string(path));
    return std::nullopt;
  }
  return File::ReadAllBytes(file);
}

}  // namespace engine
