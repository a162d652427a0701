/*
 * Works out which format a picture file has, and copies a picture from one format to another a row
 * at a time. Detection tries one reader after another and turns the first that recognizes the file
 * into source settings, from which the target settings are proposed. A conversion checks the
 * paths, the source and the chosen tables before it opens the output. Palettes exist from Open to
 * Close, so they are prepared once both files are open and before the first row.
 */
#include "pxmedit/codecs/conversion.h"

#include <algorithm>

#include "platform/dos/file_system.h"
#include "pxmedit/codecs/formats.h"
#include "pxmedit/codecs/pxm.h"

namespace codecs {
namespace {

using classlib::CFile;

/// Opens a reader, and returns the message that refuses the file, if any.
std::string_view openSource(ImageFile& reader, std::string_view path) {
  if (!reader.Open(path, CFile::modeRead)) return messagesFor(reader.type).cannotOpen;
  return unsupportedMessage(reader);
}

// Adds to what `source` holds already: table numbers are appended, and the origins keep their
// earlier values unless the reader is a PXM one.
void describe(const ImageFile& reader, ConversionParams& source) {
  source.type = reader.type;
  source.width = reader.width;
  source.height = reader.height;
  source.depth = reader.depth;
  const int tables = reader.palette ? reader.palette->TableCount() : 0;
  for (int table = 0; table < tables; ++table) source.AddClutId(table);
  if (const auto* pxm = dynamic_cast<const PxmReader*>(&reader)) {
    source.imageOrgX = pxm->imageOrigin.x;
    source.imageOrgY = pxm->imageOrigin.y;
    source.paletteOrgX = pxm->paletteOrigin.x;
    source.paletteOrgY = pxm->paletteOrigin.y;
  }
}

bool detect(std::string_view path, ConversionParams& source, const ShowMessage& showMessage) {
  // The copy keeps the size and header size of `source`, which a raw RGB reader takes from the
  // settings.
  ConversionParams guess = source;
  for (const ImageType type : {ImageType::bmp, ImageType::pxm, ImageType::pict, ImageType::rgb}) {
    guess.type = type;
    const auto reader = makeReader(guess);
    const std::string_view refusal = openSource(*reader, path);
    // A recognized file ends the search even when it is refused, so a compressed BMP gets its own
    // message and is not tried again as raw RGB.
    if (!reader->Recognized()) continue;
    describe(*reader, source);
    if (!refusal.empty()) showMessage(refusal);
    return refusal.empty();
  }
  return false;
}

// The size comes from the source in any case; type, table numbers and transparency flags come from
// the defaults.
ConversionParams proposeTarget(const ConversionParams& source, const DetectionDefaults& defaults) {
  ConversionParams target = defaults.params;
  target.width = source.width;
  target.height = source.height;
  if (!defaults.useDepth) target.depth = source.depth;
  if (!defaults.useImageOrigin) {
    target.imageOrgX = source.imageOrgX;
    target.imageOrgY = source.imageOrgY;
  }
  if (!defaults.usePaletteOrigin) {
    target.paletteOrgX = source.paletteOrgX;
    target.paletteOrgY = source.paletteOrgY;
  }
  return target;
}

bool hasTables(const ImageFile& reader, const std::vector<int>& ids) {
  return !reader.palette || std::all_of(ids.begin(), ids.end(), [&reader](int id) {
    return id >= 0 && id < reader.palette->TableCount();
  });
}

/// Fills the writer's palette, and leaves the first of `ids` current for decoding the rows.
void preparePalettes(ImageFile& reader, ImageFile& writer, const std::vector<int>& ids) {
  // A shallower output, say 8 bits from 16, gets the fixed palette in place of the source's
  // colours.
  if (reader.depth > writer.depth) {
    writer.UseFixedPalette();
  } else if (reader.palette && writer.palette) {
    // `id` counts the source's tables and `table` the output's: for ids {3, 1}, source table 3
    // goes to output table 0 and source table 1 to output table 1.
    int table = 0;
    for (const int id : ids) {
      if (!reader.palette->SelectTable(id) || !writer.palette->SelectTable(table++)) break;
      ImageFile::CopyPalette(reader, writer);
    }
    writer.palette->SelectTable(0);
  }
  // `ids` must not be empty here; ConvertImage puts in table 0 when nothing was chosen.
  if (reader.palette) reader.palette->SelectTable(ids.front());
}

/// Moves the rows and completes the output.
bool transfer(ImageFile& reader, ImageFile& writer, const ConversionHooks& hooks) {
  std::string_view failure;
  bool aborted = false;
  PixelRow row(reader.width);
  for (int y = 0; y < reader.height && failure.empty() && !aborted; ++y) {
    hooks.setProgress(y);
    if (!reader.ReadRow(y, row)) {
      failure = messagesFor(reader.type).readFailed;
    } else if (!writer.WriteRow(y, row)) {
      failure = messagesFor(writer.type).writeFailed;
    } else {
      aborted = hooks.aborted();
    }
  }
  // A conversion that fails leaves an earlier output as it was; one that the user stops keeps the
  // rows so far.
  if (!failure.empty()) {
    writer.Abort();
  } else if (!writer.Close()) {
    failure = messagesFor(writer.type).writeFailed;
  }
  if (!failure.empty()) hooks.showMessage(failure);
  // A stop by the user returns false without a message, provided that closing succeeds.
  return failure.empty() && !aborted;
}

}  // namespace

Detection DetectSource(std::string_view path, const DetectionDefaults& defaults,
                       const ShowMessage& showMessage) {
  Detection result;
  // Starts from the defaults so that a raw file has a size; the table numbers are cleared, since
  // detection appends those it finds.
  result.source = defaults.params;
  result.source.clutIds.clear();
  result.source.headerSize = defaults.sourceHeaderSize;
  result.accepted = detect(path, result.source, showMessage);
  result.target = proposeTarget(result.source, defaults);
  return result;
}

bool ConvertImage(std::string_view sourcePath, const ConversionParams& source,
                  std::string_view outputPath, const ConversionParams& target,
                  const ConversionHooks& hooks) {
  const auto refuse = [&hooks](std::string_view message) {
    hooks.showMessage(message);
    return false;
  };
  if (dos::wouldReplace(outputPath, sourcePath)) return refuse(identicalFilesMessage(outputPath));
  const auto reader = makeReader(source);
  const std::string_view refusal = openSource(*reader, sourcePath);
  if (!refusal.empty()) return refuse(refusal);

  // The size read overrides the one asked for. This has to precede makeWriter, which copies the
  // settings into the writer.
  ConversionParams output = target;
  output.width = reader->width;
  output.height = reader->height;
  if (output.clutIds.empty()) output.clutIds = {0};
  // Checked before the writer opens, so that a refusal here leaves the output path alone.
  if (output.width <= 0 || output.height <= 0 || !hasTables(*reader, output.clutIds)) {
    return refuse(messagesFor(source.type).readFailed);
  }
  const auto writer = makeWriter(output);
  if (!writer->Open(outputPath, CFile::modeCreate)) {
    return refuse(messagesFor(target.type).cannotOpen);
  }
  preparePalettes(*reader, *writer, output.clutIds);
  return transfer(*reader, *writer, hooks);
}

bool PatchPxmOrigins(std::string_view path, const ConversionParams& target,
                     const ShowMessage& showMessage) {
  const bool written = writePxmOrigins(path, {target.imageOrgX, target.imageOrgY},
                                       {target.paletteOrgX, target.paletteOrgY});
  if (!written) showMessage(messagesFor(ImageType::pxm).writeFailed);
  return written;
}

}  // namespace codecs
