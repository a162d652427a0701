// Heap blocks that count themselves in the run's AllocStats, and report when they cannot be had.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "toollib/report.h"

namespace toollib {

/// One block's entry in the counters: made before the block is requested, undone with it.
class Allocation {
 public:
  Allocation() = default;
  Allocation(Context& context, const AllocRequest& request);
  Allocation(Allocation&& other) noexcept
      : context_(std::exchange(other.context_, nullptr)), bytes_(other.bytes_) {}
  Allocation& operator=(Allocation&& other) noexcept {
    std::swap(context_, other.context_);
    std::swap(bytes_, other.bytes_);
    return *this;
  }
  ~Allocation();

  /// False when the request was over the limit and its report was silenced.
  explicit operator bool() const { return context_ != nullptr; }

  /// Reports that the block could not be had, and takes it out of the bytes in use.
  void fail(const AllocRequest& request);

 private:
  Context* context_ = nullptr;
  std::size_t bytes_ = 0;
};

/// An array of fixed length on the tracked heap, its elements value-initialised.
template <typename T>
class Tracked {
 public:
  Tracked() = default;

  /// `request` gives the counted size and the words and code of a failure.
  Tracked(Context& context, std::size_t count, const AllocRequest& request)
      : allocation_(context, request) {
    if (!allocation_) return;
    elements_.reset(new (std::nothrow) T[count]());
    if (elements_) {
      count_ = count;
    } else {
      allocation_.fail(request);
    }
  }

  /// The usual report: the name, the count and the element's size, with code 10.
  Tracked(Context& context, std::size_t count, std::string_view name)
      : Tracked(context, count, {name, count, sizeof(T)}) {}

  /// False after a silenced failure.
  explicit operator bool() const { return elements_ != nullptr; }

  [[nodiscard]] std::size_t size() const { return elements_ ? count_ : 0; }
  [[nodiscard]] T* begin() { return elements_.get(); }
  [[nodiscard]] T* end() { return begin() + size(); }
  [[nodiscard]] const T* begin() const { return elements_.get(); }
  [[nodiscard]] const T* end() const { return begin() + size(); }
  T& operator[](std::size_t index) { return elements_[index]; }
  const T& operator[](std::size_t index) const { return elements_[index]; }

 private:
  Allocation allocation_;
  std::unique_ptr<T[]> elements_;
  std::size_t count_ = 0;
};

/// A zero-terminated text on the tracked heap.
using TrackedString = Tracked<char>;

TrackedString strAlloc(Context& context, std::size_t size, std::string_view name = "strAlloc");
TrackedString strDup(Context& context, std::string_view text);

inline std::string_view textOf(const TrackedString& string) { return string ? string.begin() : ""; }

}  // namespace toollib
