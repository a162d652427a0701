// One set of conversion settings: the application's defaults, what a source is, or what a target
// is to be.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pxmedit/codecs/image_file.h"

namespace codecs {

struct ConversionParams {
  /// Appends the number unless it is there already.
  void AddClutId(int id) {
    if (std::find(clutIds.begin(), clutIds.end(), id) == clutIds.end()) clutIds.push_back(id);
  }

  bool operator==(const ConversionParams&) const = default;

  ImageType type = ImageType::pxm;
  int width = 256;
  int height = 256;
  int depth = 0;
  /// Of a source, all its palette tables. Of a target, the source's tables to write, in order.
  std::vector<int> clutIds;
  std::uint16_t imageOrgX = 0;
  std::uint16_t imageOrgY = 0;
  std::uint16_t paletteOrgX = 0;
  std::uint16_t paletteOrgY = 480;
  bool translucent = false;
  bool transparentBlack = false;
  std::uint16_t headerSize = 0;  ///< Bytes before the pixels of a raw RGB file.
};

}  // namespace codecs
