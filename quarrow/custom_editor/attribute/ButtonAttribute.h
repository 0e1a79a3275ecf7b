#pragma once
// Marks a method for the designers' inspector tools: shown as a button with this caption.
#include <string>
#include <utility>

#include "engine/reflect/TypeRegistry.h"

namespace Quarrow::CustomEditor {

class ButtonAttribute : public engine::Attribute {
 public:
  explicit ButtonAttribute(std::string text = "") : text_(std::move(text)) {}
  const std::string& Text() const { return text_; }

  static void Describe(engine::TypeBuilder<ButtonAttribute>& t) {
    t.Name("ButtonAttribute", "Quarrow.CustomEditor.ButtonAttribute").Module("quarrow").Base<engine::Attribute>();
  }

 private:
  std::string text_;
};

}  // namespace Quarrow::CustomEditor
