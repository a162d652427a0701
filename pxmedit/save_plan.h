// What saving documents will do to the disk, decided before anything is written.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pxmedit/codecs/conversion_params.h"

namespace pxmedit {

std::string extensionOf(codecs::ImageType type);

/// The source's name, without its directory, with the extension of `type`.
std::string outputName(std::string_view sourcePath, codecs::ImageType type);

struct SaveRequest {
  std::string sourcePath;
  codecs::ConversionParams source;
  codecs::ConversionParams target;
  std::string outputPath;
};

enum class SaveAction {
  convert,
  patchOrigins,  ///< The output is the source, and nothing else about it changes.
};

struct SavePlan {
  /// The message that says why nothing may be written, if that is so.
  std::optional<std::string> refusal;
  std::vector<SaveAction> actions;  ///< One for each request.
  std::uint64_t totalRows = 0;      ///< Of all the conversions.
};

SavePlan planSave(std::span<const SaveRequest> requests);

}  // namespace pxmedit
