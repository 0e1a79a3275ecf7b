#pragma once
// Marks a field or property for the designers' inspector tools: shown as text.
#include "engine/reflect/TypeRegistry.h"

namespace Quarrow::CustomEditor {

class DisplayAsStringAttribute : public engine::Attribute {
 public:
  static void Describe(engine::TypeBuilder<DisplayAsStringAttribute>& t) {
    t.Name("DisplayAsStringAttribute", "Quarrow.CustomEditor.DisplayAsStringAttribute")
        .Module("quarrow")
        .Base<engine::Attribute>();
  }
};

}  // namespace Quarrow::CustomEditor
