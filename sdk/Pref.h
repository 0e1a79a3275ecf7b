#pragma once
// Names the stored record of a record class (placed on the class in its type description).
#include <string>

#include "engine/reflect/TypeRegistry.h"

namespace Orvane::Core::Pref {

struct Pref : engine::Attribute {
  std::string Name;
  Pref() = default;
};

}  // namespace Orvane::Core::Pref
