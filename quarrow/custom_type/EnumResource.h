#pragma once
// A designer-filled table with one item per declared value of an enumeration: position i of
// `items` belongs to the i-th declared value, in the registry's order (ascending unsigned value,
// a value declared under two names listed twice).
#include <cstddef>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/reflect/Members.h"
#include "engine/reflect/TypeRegistry.h"

namespace Quarrow {

template <engine::DeclaredEnum TEnum, class TItem>
class EnumResource {
 public:
  using Pair = std::pair<TEnum, TItem>;
  using reference = typename std::vector<TItem>::reference;
  using const_reference = typename std::vector<TItem>::const_reference;

  // Absent until filled.
  std::optional<std::vector<TItem>> items;

  static constexpr auto Members() { return std::tuple{engine::Field("items", &EnumResource::items)}; }

  // The declared values, a new array at each call.
  static std::vector<TEnum> Keys() { return Order(); }
  // `items` itself; null while it was never filled.
  std::vector<TItem>* Values() { return items ? &*items : nullptr; }
  const std::vector<TItem>* Values() const { return items ? &*items : nullptr; }
  int Count() const { return items ? static_cast<int>(items->size()) : 0; }

  // std::out_of_range for an undeclared value or a position past the items.
  reference Get(TEnum enumValue) { return At(PositionOf(enumValue)); }
  const_reference Get(TEnum enumValue) const { return At(PositionOf(enumValue)); }
  reference operator[](TEnum enumValue) { return Get(enumValue); }
  const_reference operator[](TEnum enumValue) const { return Get(enumValue); }
  void Set(TEnum enumValue, TItem itemValue) { At(PositionOf(enumValue)) = std::move(itemValue); }

  // One pair per declared value, in order; reaching a position the items do not cover raises
  // std::out_of_range.
  class Enumerator {
   public:
    explicit Enumerator(const EnumResource& owner) : owner_(&owner) {}
    bool MoveNext() {
      if (next_ >= Order().size()) return false;
      size_t i = next_++;
      current_.emplace(Order()[i], owner_->At(i));
      return true;
    }
    const Pair& Current() const { return *current_; }

   private:
    const EnumResource* owner_;
    size_t next_ = 0;
    std::optional<Pair> current_;
  };
  Enumerator GetEnumerator() const { return Enumerator(*this); }

  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Pair;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const EnumResource* owner, size_t index) : owner_(owner), index_(index) {}
    Pair operator*() const { return {Order()[index_], owner_->At(index_)}; }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++index_;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }

   private:
    const EnumResource* owner_ = nullptr;
    size_t index_ = 0;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, Order().size()); }

 private:
  // The declared values in order, listed once for the lookups and the enumerators.
  static const std::vector<TEnum>& Order() {
    static const std::vector<TEnum> order = engine::EnumValuesOf<TEnum>();
    return order;
  }
  static size_t PositionOf(TEnum enumValue) {
    const std::vector<TEnum>& keys = Order();
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == enumValue) return i;
    throw std::out_of_range("Index was outside the bounds of the array: " + std::to_string(static_cast<int64_t>(enumValue)) +
                            " is not a declared value of " + engine::TypeOf<TEnum>().name());
  }
  void Check(size_t position) const {
    size_t count = items ? items->size() : 0;
    if (position >= count)
      throw std::out_of_range("Index was outside the bounds of the array: position " + std::to_string(position) +
                              " of " + std::to_string(count) + " items");
  }
  reference At(size_t position) {
    Check(position);
    return (*items)[position];
  }
  const_reference At(size_t position) const {
    Check(position);
    return (*items)[position];
  }
};

}  // namespace Quarrow
