/*
 * Turns values into text at two levels. The three log calls share one tagging helper and differ
 * only in the severity they pass on. GetString walks a sequence and asks TextOf for each element;
 * TextOf picks its branch at compile time and calls itself for what a pointer or optional holds.
 * Nothing is stored between calls.
 */
#pragma once
// Coloured log lines in the log console's rich-text markup, and a sequence as one line of text.
#include <concepts>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/reflect/Members.h"
#include "engine/text/NumberText.h"

namespace Quarrow {

class LogUtils {
 public:
  static constexpr std::string_view defaultColor = "#03A9F4";

  // "<color=" + color + ">" + msg + "</color>" as an information, warning or error entry.
  static void Log(std::string_view msg, std::string_view color = defaultColor);
  static void LogWarning(std::string_view msg, std::string_view color = defaultColor);
  static void LogError(std::string_view msg, std::string_view color = defaultColor);
  static std::string GetTextWithColor(std::string_view text, std::string_view color);

  // "null" for an absent sequence; else each element's text joined by ", ". An absent element
  // (null pointer, empty optional) is written as "null".
  template <class R>
  static std::string GetString(const R* input) {
    if (input == nullptr) return "null";
    // An empty sequence leaves this empty, so it reads differently from an absent one.
    std::string out;
    bool first = true;
    for (const auto& element : *input) {
      if (!first) out += ", ";
      first = false;
      out += TextOf(element);
    }
    return out;
  }

  static void DrawPolyLine(std::span<const engine::Vector3> points, engine::Color color, float duration);

  // The text form of one element.
  template <class T>
  static std::string TextOf(const T& value) {
    // bool and char are arithmetic types as well, so they are tested first; otherwise true would
    // print as 1 and 'A' as its character code.
    if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
      return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
      if constexpr (std::is_floating_point_v<T>)
        return engine::text::ToText(value, *engine::Culture::Current());
      else if constexpr (std::is_signed_v<T>)
        return SignedText(static_cast<int64_t>(value));
      else
        return engine::text::ToText(static_cast<uint64_t>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      // A string_view must not be built from a null character pointer. This branch also has to
      // precede the general pointer branch, which would dereference "abc" and print only "a".
      if constexpr (std::is_pointer_v<T>) {
        if (value == nullptr) return "null";
      }
      return std::string(std::string_view(value));
    } else if constexpr (engine::DeclaredEnum<T>) {
      // The first entry with an equal value wins when two names share one; a value without an
      // entry falls through to its number.
      for (const auto& e : engine::EnumEntriesOf<T>())
        if (e.value == value) return std::string(e.name);
      return SignedText(static_cast<int64_t>(value));
    } else if constexpr (std::is_pointer_v<T> || IsSmartPointer<T>::value) {
      // Recursion handles nesting: a pointer to a pointer to 7 gives "7", and a null at either
      // level gives "null".
      return value ? TextOf(*value) : "null";
    } else if constexpr (IsOptional<T>::value) {
      return value.has_value() ? TextOf(*value) : "null";
    } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
      return value.ToString();
    } else {
      // The condition depends on T, so it fails only when a type that matched no branch above is
      // actually used.
      static_assert(sizeof(T) == 0, "GetString needs elements with a text form");
    }
  }

 private:
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};
  template <class T>
  struct IsSmartPointer : std::false_type {};
  template <class T>
  struct IsSmartPointer<std::shared_ptr<T>> : std::true_type {};
  template <class T, class D>
  struct IsSmartPointer<std::unique_ptr<T, D>> : std::true_type {};

  static std::string SignedText(int64_t value);
};

}  // namespace Quarrow
