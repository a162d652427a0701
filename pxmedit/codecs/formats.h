// The four picture formats side by side: their messages, and their readers and writers by type.
#pragma once

#include <memory>
#include <string_view>

#include "pxmedit/codecs/conversion_params.h"
#include "pxmedit/codecs/image_file.h"

namespace codecs {

struct FormatMessages {
  std::string_view cannotOpen;
  std::string_view readFailed;
  std::string_view writeFailed;
};

const FormatMessages& messagesFor(ImageType type);

/// Not yet opened. A raw RGB reader takes its sizes from the settings.
std::unique_ptr<ImageFile> makeReader(const ConversionParams& source);
std::unique_ptr<ImageFile> makeWriter(const ConversionParams& target);

/// The message for a file that opened but whose pixels cannot be read; empty when they can.
std::string_view unsupportedMessage(const ImageFile& reader);

}  // namespace codecs
