// Finding out what a picture file is, and converting it row by row. Nothing here knows a window.
#pragma once

#include <functional>
#include <string_view>

#include "pxmedit/codecs/conversion_params.h"

namespace codecs {

using ShowMessage = std::function<void(std::string_view)>;

/// What the application brings to a newly opened picture.
struct DetectionDefaults {
  ConversionParams params;
  std::uint16_t sourceHeaderSize = 0;
  // Whether the target keeps the value in `params` in place of the source's.
  bool useDepth = false;
  bool useImageOrigin = false;
  bool usePaletteOrigin = false;
};

struct Detection {
  bool accepted = false;
  ConversionParams source;
  ConversionParams target;
};

/// Tries BMP, PXM and PICT; any other readable file is raw RGB. A refusal shows its message,
/// except for a file that cannot be opened at all.
Detection DetectSource(std::string_view path, const DetectionDefaults& defaults,
                       const ShowMessage& showMessage);

struct ConversionHooks {
  ShowMessage showMessage;
  /// Before each row, with its index.
  std::function<void(int)> setProgress = [](int) {};
  /// After each row: the time to handle events. True stops the conversion.
  std::function<bool()> aborted = [] { return false; };
};

/// True when every row was read and written and nobody aborted. A failure shows one message and
/// leaves what was written. An output that is the source itself is refused untouched. The output
/// has the size of the picture read.
bool ConvertImage(std::string_view sourcePath, const ConversionParams& source,
                  std::string_view outputPath, const ConversionParams& target,
                  const ConversionHooks& hooks);

/// Writes the target's two origins into an existing PXM file. A failure shows its message.
bool PatchPxmOrigins(std::string_view path, const ConversionParams& target,
                     const ShowMessage& showMessage);

}  // namespace codecs
