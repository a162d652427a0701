// A hash index over the items 0, 1, 2... of a table that is kept elsewhere. Its chains run in index
// order, so a search finds the very item that a walk through the whole table would find first.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mshconv/model.h"
#include "mshconv/vector3.h"

namespace mshconv {

constexpr std::uint64_t mixHash(std::uint64_t hash, std::uint64_t value) {
  constexpr std::uint64_t goldenRatio = 0x9E3779B97F4A7C15;
  hash ^= value;
  hash = (hash ^ (hash >> 32)) * goldenRatio;  // round numbers differ in their high bits only
  return hash ^ (hash >> 32);
}

/// Equal vectors have equal hashes: adding 0 turns -0 into +0.
constexpr std::uint64_t hashOf(Vector3 v) {
  std::uint64_t hash = 0;
  for (const double part : {v.x, v.y, v.z}) {
    hash = mixHash(hash, std::bit_cast<std::uint64_t>(part + 0.0));
  }
  return hash;
}

class HashChains {
 public:
  /// More items than expected only make the chains longer.
  explicit HashChains(std::size_t expectedItems) : chains_(std::bit_ceil(expectedItems)) {
    reserve(expectedItems);
  }

  /// Makes room for as many items in all, so that the list of them is not copied as it grows.
  void reserve(std::size_t items) { next_.reserve(items); }

  /// How many items the chains are made for.
  [[nodiscard]] std::size_t capacity() const { return chains_.size(); }

  /// Enters the next item.
  void add(std::uint64_t hash) {
    const auto item = static_cast<Index>(next_.size());
    next_.push_back(noIndex);
    Chain& chain = chains_[hash & (chains_.size() - 1)];
    (chain.first == noIndex ? chain.first : next_[chain.last]) = item;
    chain.last = item;
  }

  /// Starts to fetch the chain of `hash`, for a search soon after.
  void prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&chains_[hash & (chains_.size() - 1)]);
  }

  /// The first item of the chain of `hash`, which a search looks at first, or noIndex.
  [[nodiscard]] Index firstOf(std::uint64_t hash) const {
    return chains_[hash & (chains_.size() - 1)].first;
  }

  /// The first item that `matches`, or noIndex. Items with other hashes may be offered too.
  template <typename Predicate>
  [[nodiscard]] Index find(std::uint64_t hash, Predicate matches) const {
    Index item = chains_[hash & (chains_.size() - 1)].first;
    while (item != noIndex && !matches(item)) item = next_[item];
    return item;
  }

 private:
  struct Chain {
    Index first = noIndex;
    Index last = noIndex;
  };

  std::vector<Chain> chains_;
  std::vector<Index> next_;
};

}  // namespace mshconv
