#pragma once
// Stand-in looks for templates without art: a colour chosen from a palette by the hash of a name,
// so one name always gets the same colour.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Math.h"

template <std::size_t N>
engine::Color ColorForName(const std::string& name, const engine::Color (&palette)[N]) {
  return palette[std::hash<std::string>{}(name) % N];
}
