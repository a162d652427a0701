/*
 * Ties an image type to what differs between the formats: the messages, the depths to write, and
 * the reader or writer class. Lookups go by type code less one, so the rows of both tables must
 * stay in the order of ImageType. The factories set fields and leave opening to the caller,
 * because a writer's settings must be in place before its Open.
 */
#include "pxmedit/codecs/formats.h"

#include <algorithm>
#include <array>

#include "pxmedit/codecs/bmp.h"
#include "pxmedit/codecs/pict.h"
#include "pxmedit/codecs/pxm.h"
#include "pxmedit/codecs/rgb.h"

namespace codecs {
namespace {

constexpr std::array<FormatMessages, 4> messages{{
    {"Can't open BMP file.", "Read BMP file failed.", "Write BMP failed."},
    {"Can't open PXM file.", "Read PXM file failed.", "Write PXM file failed."},
    {"Can't open PICT file.", "Read PICT file failed.", "Write PICT failed."},
    {"Can't open RGB file.", "Read RGB file failed.", "Write RGB failed."},
}};

/// For each type: what pictures of up to 4, 8, 16 and 24 bits become.
constexpr std::array<std::array<int, 4>, 4> writtenDepths{{
    {4, 8, 24, 24},    // BMP
    {4, 8, 16, 24},    // PXM
    {4, 8, 16, 16},    // PICT
    {24, 24, 24, 24},  // raw RGB
}};

template <typename File>
std::unique_ptr<File> sized(const ConversionParams& params) {
  auto file = std::make_unique<File>();
  file->width = params.width;
  file->height = params.height;
  return file;
}

template <typename File>
std::unique_ptr<File> makeRaw(const ConversionParams& params) {
  auto file = sized<File>(params);
  file->headerSize = params.headerSize;
  return file;
}

template <typename File>
std::unique_ptr<File> makeDeep(const ConversionParams& params) {
  auto file = sized<File>(params);
  file->depth = params.depth;
  return file;
}

// Passes on how many tables there will be, not which: the numbers in `clutIds` refer to the
// source, and the conversion fills the writer's tables in that order.
std::unique_ptr<ImageFile> makePxmWriter(const ConversionParams& target) {
  auto writer = makeDeep<PxmWriter>(target);
  writer->imageOrigin = {target.imageOrgX, target.imageOrgY};
  writer->paletteOrigin = {target.paletteOrgX, target.paletteOrgY};
  writer->translucent = target.translucent;
  writer->transparentBlack = target.transparentBlack;
  writer->clutCount = static_cast<int>(target.clutIds.size());
  return writer;
}

}  // namespace

// `at` throws std::out_of_range for a value outside the four types.
const FormatMessages& messagesFor(ImageType type) { return messages.at(typeIndex(type)); }

std::string identicalFilesMessage(std::string_view path) {
  return "Input and output files are identical.\n(" + std::string(path) + ")";
}

// Whole bytes of depth pick the column: 4 / 8 is 0 and 16 / 8 is 2, so a 16-bit picture becomes 24
// bits as BMP; 32 / 8 is 4 and is held to the last column.
int writtenDepth(ImageType type, int depth) {
  return writtenDepths.at(typeIndex(type)).at(std::min(depth / 8, 3));
}

// BMP, PXM and PICT readers take nothing but their type from the settings; Open sets their size
// and depth.
std::unique_ptr<ImageFile> makeReader(const ConversionParams& source) {
  switch (source.type) {
    case ImageType::bmp:
      return std::make_unique<BmpReader>();
    case ImageType::pxm:
      return std::make_unique<PxmReader>();
    case ImageType::pict:
      return std::make_unique<PictReader>();
    case ImageType::rgb:
      break;
  }
  return makeRaw<RgbReader>(source);
}

std::unique_ptr<ImageFile> makeWriter(const ConversionParams& target) {
  switch (target.type) {
    case ImageType::bmp:
      return makeDeep<BmpWriter>(target);
    case ImageType::pxm:
      return makePxmWriter(target);
    case ImageType::pict:
      return makeDeep<PictWriter>(target);
    case ImageType::rgb:
      break;
  }
  return makeRaw<RgbWriter>(target);
}

// Meant for a reader that has been opened, since it judges by the depth and compression found
// then. Raw RGB is not refused here.
std::string_view unsupportedMessage(const ImageFile& reader) {
  if (const auto* bmp = dynamic_cast<const BmpReader*>(&reader); bmp && bmp->IsCompressed()) {
    return "Compressed BMP is not supported";
  }
  if (reader.type == ImageType::pxm && reader.depth == PxmImageFile::mixedDepth) {
    return "Unsupported PXM format.";
  }
  if (reader.type == ImageType::pict && !pict::isReadableDepth(reader.depth)) {
    return "Unsupported PICT format.";
  }
  return {};
}

}  // namespace codecs
