// A table on the tracked heap, spread over pages so that growing it copies one page at most.
// Every access is checked: a bad index ends the run with code 17.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <tuple>

#include "toollib/file_rec.h"
#include "toollib/tracked.h"

namespace toollib {

template <typename T>
class BigArray {
 public:
  static constexpr std::size_t perPage = 65510 / sizeof(T);

  /// An empty table that holds no memory. bigArrayNew makes the others.
  explicit BigArray(Context& context) : context_(&context) {}

  [[nodiscard]] std::size_t size() const { return count_; }
  T& operator[](std::size_t index) { return bigArrayAt(index, *this); }
  const T& operator[](std::size_t index) const { return bigArrayAt(index, *this); }

  friend T& bigArrayAt(std::size_t index, BigArray& array) {
    array.checkIndex(index);
    return array.pages_[index / perPage][index % perPage];
  }

  friend const T& bigArrayAt(std::size_t index, const BigArray& array) {
    array.checkIndex(index);
    return array.pages_[index / perPage][index % perPage];
  }

  /// Keeps the elements that stay; new ones are value-initialised. False after a silenced failure,
  /// and the array is then as it was. References to elements do not outlive a resize.
  friend bool bigArrayResize(BigArray& array, std::size_t count, std::string_view name) {
    if (count > array.count_) return array.grow(count, name, {1006, 1007});
    for (std::size_t page = pagesFor(count); page < array.pages_.size(); ++page) {
      array.pages_[page] = {};
    }
    array.count_ = count;
    return true;
  }

  template <typename Element>
  friend std::optional<BigArray<Element>> bigArrayNew(Context& context, std::size_t count,
                                                      std::string_view name);

 private:
  using Page = Tracked<T>;

  struct PageCodes {
    int full;
    int last;
  };

  static constexpr std::size_t pagesFor(std::size_t count) {
    return (count + perPage - 1) / perPage;
  }

  void checkIndex(std::size_t index) const {
    if (index >= count_) [[unlikely]] {
      badIndex(index);
    }
  }

  [[noreturn, gnu::noinline]] void badIndex(std::size_t index) const {
    fatalError(*context_, exitCodeBase::allocation + 7, errorMessages::badIndex.format, index,
               count_);
  }

  bool grow(std::size_t count, std::string_view name, PageCodes codes) {
    Tracked<Page> pages(*context_, pagesFor(count), {"void*", pagesFor(count), 4});
    if (!pages) return false;

    const std::size_t fullPages = count_ / perPage;
    for (std::size_t page = fullPages; page < pages.size(); ++page) {
      const std::size_t length = std::min(perPage, count - page * perPage);
      const int code = length == perPage ? codes.full : codes.last;
      pages[page] = Page(*context_, length, {name, sizeof(T), length, code});
      if (!pages[page]) return false;
    }

    std::move(pages_.begin(), pages_.begin() + fullPages, pages.begin());
    if (const std::size_t rest = count_ % perPage; rest != 0) {
      Page& partial = pages_[fullPages];
      std::move(partial.begin(), partial.begin() + rest, pages[fullPages].begin());
    }
    pages_ = std::move(pages);
    count_ = count;
    return true;
  }

  Context* context_;
  Allocation header_;
  Tracked<Page> pages_;
  std::size_t count_ = 0;
};

/// A table of value-initialised elements, or none after a silenced failure. `name` is what a
/// failure calls it.
template <typename T>
std::optional<BigArray<T>> bigArrayNew(Context& context, std::size_t count, std::string_view name) {
  constexpr int base = exitCodeBase::allocation;
  BigArray<T> array(context);
  array.header_ = Allocation(context, {name, 1, 18, base + 4});
  if (!array.header_) return std::nullopt;
  if (count != 0 && !array.grow(count, name, {base + 5, base + 6})) return std::nullopt;
  return array;
}

/// Writes every element as the 32-bit numbers that `toLongs` makes of it.
template <typename T, typename ToLongs>
bool bigArrayWrite(const BigArray<T>& array, FileRec& file, ToLongs toLongs) {
  // Gathered into blocks, so that the file is called once for many elements.
  constexpr std::size_t blockLongs = 1024;
  std::array<std::uint32_t, blockLongs> block{};
  std::size_t used = 0;
  for (std::size_t index = 0; index < array.size(); ++index) {
    const auto longs = toLongs(array[index]);
    static_assert(std::tuple_size_v<decltype(longs)> <= blockLongs);
    if (used + longs.size() > block.size()) {
      if (!filePutLongs(std::span(block).first(used), file)) return false;
      used = 0;
    }
    std::ranges::copy(longs, block.begin() + static_cast<std::ptrdiff_t>(used));
    used += longs.size();
  }
  return used == 0 || filePutLongs(std::span(block).first(used), file);
}

}  // namespace toollib
