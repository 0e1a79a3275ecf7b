#pragma once
// Marks a field for the designers' inspector tools: shown as a date and time in `format`.
#include <string>

#include "engine/reflect/TypeRegistry.h"

namespace Quarrow::CustomEditor {

class DisplayAsDateTimeAttribute : public engine::Attribute {
 public:
  std::string format;

  DisplayAsDateTimeAttribute() : format("yyyy-MM-dd HH:mm:ss,fff") {}

  static void Describe(engine::TypeBuilder<DisplayAsDateTimeAttribute>& t) {
    t.Name("DisplayAsDateTimeAttribute", "Quarrow.CustomEditor.DisplayAsDateTimeAttribute")
        .Module("quarrow")
        .Base<engine::Attribute>();
  }
};

}  // namespace Quarrow::CustomEditor
