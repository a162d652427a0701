// The four picture formats side by side: their messages, depths, readers and writers by type.
#pragma once

#include <memory>
#include <string>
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

/// The refusal of an output that is its own source.
std::string identicalFilesMessage(std::string_view path);

/// The depth of the type that is nearest to `depth`; of two as near, the greater.
int writtenDepth(ImageType type, int depth);

/// Not yet opened. A raw RGB reader takes its sizes from the settings.
std::unique_ptr<ImageFile> makeReader(const ConversionParams& source);
std::unique_ptr<ImageFile> makeWriter(const ConversionParams& target);

/// The message for a file that opened but whose pixels cannot be read; empty when they can.
std::string_view unsupportedMessage(const ImageFile& reader);

}  // namespace codecs
