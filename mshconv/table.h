// A paged array that is filled from the front, and grows whenever it is full.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "mshconv/hash_chains.h"
#include "toollib/big_array.h"

namespace mshconv {

template <typename T>
class Table {
 public:
  /// `name` is what a failure to get memory calls the table.
  Table(toollib::Context& context, std::string_view name)
      : context_(&context), name_(name), items_(context) {}

  /// Starts anew with room for `capacity` items. False after a silenced failure.
  bool reset(std::size_t capacity) {
    size_ = 0;
    auto items = toollib::bigArrayNew<T>(*context_, capacity, name_);
    if (items) items_ = std::move(*items);
    return items.has_value();
  }

  Index add(const T& item) {
    if (size_ == items_.size()) {
      bigArrayResize(items_, size_ + std::max<std::size_t>(leastGrowth, size_ / 4),
                     std::string(name_) + "(Realloc)");
    }
    items_[size_] = item;
    return size_++;
  }

  void truncate(Index size) { size_ = size; }

  [[nodiscard]] Index size() const { return size_; }
  T& operator[](Index index) { return items_[index]; }
  const T& operator[](Index index) const { return items_[index]; }

 private:
  static constexpr std::size_t leastGrowth = 50;

  toollib::Context* context_;
  std::string_view name_;
  toollib::BigArray<T> items_;
  Index size_ = 0;
};

}  // namespace mshconv
