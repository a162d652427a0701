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

class CPxmeditDoc;

std::string extensionOf(codecs::ImageType type);

/// The source's name, without its directory, with the extension of `type`.
std::string outputName(std::string_view sourcePath, codecs::ImageType type);

struct SaveRequest {
  std::string sourcePath;
  codecs::ConversionParams source;
  codecs::ConversionParams target;
  std::string outputPath;
  CPxmeditDoc* document = nullptr;  ///< Whose it is, for the one who carries out the plan.
};

enum class SaveAction {
  convert,
  patchOrigins,  ///< The output is the source, and nothing else about it changes.
};

struct SaveStep {
  SaveAction action;
  SaveRequest request;
};

struct SavePlan {
  /// The message that says why nothing may be written, if that is so.
  std::optional<std::string> refusal;
  std::vector<SaveStep> steps;  ///< One for each request, in their order.
  std::uint64_t totalRows = 0;  ///< Of all the conversions.
};

SavePlan planSave(std::span<const SaveRequest> requests);

}  // namespace pxmedit
