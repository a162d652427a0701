/*
 * Derives each texture's packet words and origin from the block headers of its PXM file, without
 * keeping the pixels. findTexture opens the file and consumes its first word; readTexture then
 * takes the flag word, the colour table block if there is one, and the image block. Each step
 * leaves the file where the next begins, so the calls must keep this order. A position out of
 * range only warns, while a file that is missing, of the wrong kind or cut short ends the run.
 */
#include "mshbind/texture.h"

#include <algorithm>

#include "mshbind/failure.h"
#include "toollib/texture_path.h"

namespace mshbind {
namespace {

using namespace toollib;

constexpr std::uint32_t pxmIdBit = 0x10;
constexpr std::uint32_t blockHeaderSize = 12;

// The low byte of a PXM file's flag word.
constexpr unsigned depthMask = 3;
constexpr unsigned clutFollows = 8;
constexpr unsigned fourBit = 0;
constexpr unsigned eightBit = 1;

struct Block {
  VramPoint position;
  std::uint32_t dataBytes;
};

FilePtr findTexture(Context& context, ObjectRecord& object, std::size_t index) {
  std::string& name = object.textureNames[index];
  const auto path = findTexturePath(object.directory(), name);
  FilePtr file =
      path ? openInModel(context, object, path->name, {}, OpenMode::readBinary) : nullptr;
  if (!file) {
    context.errorStream.print("\nCannot Open: \"%s\" for %s\n", name, object.matName);
    progExit(exitCodes::failed);
  }
  // The name changes only after the file has opened, so the message above shows it as it was. An
  // open file implies that path has a value.
  if (path->inSibling) name = path->name;

  if ((fileGetLong(*file) & pxmIdBit) == 0) {
    context.errorStream.print(errorMessages::wrongKind.format, file->path(), "PXM");
    progExit(exitCodes::failed);
  }
  return file;
}

Block readBlockHeader(FileRec& file) {
  const std::uint64_t start = file.pos;
  const std::uint32_t length = fileGetLong(file);
  // The length counts the header too, so 524 means 512 bytes of data. A smaller value than 12
  // would wrap round in the unsigned subtraction below.
  if (length < blockHeaderSize) {
    fatalError(file.context, exitCodes::badData,
               "Bad Data: %s at %ld bytes: block length %u is below %u\n", file.path(), start,
               length, blockHeaderSize);
  }
  // Braces guarantee that x is read before y, which the arguments of an ordinary call would not.
  const VramPoint position{fileGetShort(file), fileGetShort(file)};
  fileGetShort(file);  // width
  fileGetShort(file);  // height
  return {position, length - blockHeaderSize};
}

/// Reads the data rather than seeking past them, to find a file that was cut short.
void skipData(FileRec& file, std::size_t count, int endCode, int readCode) {
  std::array<std::uint8_t, 4096> buffer{};
  while (count > 0) {
    const std::size_t got = file.in().read({buffer.data(), std::min(count, buffer.size())});
    // This read bypasses the fileGet functions, so the position is advanced here, and before the
    // tests, so that a message tells where the data stopped.
    file.pos += got;
    count -= got;
    // The error is tested first, since a failed read may also yield no bytes and would then pass
    // for the end of the file.
    if (file.in().error()) {
      fatalError(file.context, readCode, errorMessages::readAtByte.format, file.path(), file.pos);
    }
    if (got == 0) {
      fatalError(file.context, endCode, errorMessages::eofAtByte.format, file.path(), file.pos);
    }
  }
}

VramPoint readClutBlock(FileRec& file, const Vram& vram) {
  const Block block = readBlockHeader(file);
  const auto [x, y] = block.position;
  const bool aligned = x % clutAlignment == 0;
  if (x >= clutAreaWidth || y >= vram.height || !aligned) {
    reportWarning(file.context, "Bad CLUT address! : (%d %d)%s\n", x, y,
                  aligned ? "" : " (x should be 16*n)");
  }
  skipData(file, block.dataBytes, exitCodes::endInClut, exitCodes::readInClut);
  return block.position;
}

VramPoint readImageBlock(FileRec& file, const Vram& vram) {
  const Block block = readBlockHeader(file);
  const auto [x, y] = block.position;
  if (x >= vram.width || y >= vram.height) {
    reportWarning(file.context, "Bad Texture address! : (%d %d)\n", x, y);
  }
  skipData(file, block.dataBytes, exitCodes::endInImage, exitCodes::readInImage);
  return block.position;
}

// A unit of x is 16 bits, which hold four 4-bit texels, two 8-bit ones or else one. The flag is
// masked off first, so mode 9 counts as 1 and gives 2.
unsigned texelsPerUnit(unsigned mode) {
  const unsigned pixels = mode & ~clutFollows;
  if (pixels == fourBit) return 4;
  return pixels == eightBit ? 2 : 1;
}

Texture readTexture(Context& context, ObjectRecord& object, std::size_t index, const Vram& vram) {
  const FilePtr file = findTexture(context, object, index);
  const unsigned mode = fileGetLong(*file) & 0xFF;

  Texture texture;
  // Modes 0 and 1 read a colour table even without the flag. Mode 2 reads none and leaves clutWord
  // at 0.
  if ((mode & clutFollows) != 0 || mode == fourBit || mode == eightBit) {
    texture.clutWord = Vram::clutWord(readClutBlock(*file, vram));
  }
  const VramPoint image = readImageBlock(*file, vram);
  texture.pageWord = vram.pageWord(image, mode & depthMask);
  // With x = 70 and mode 9, the image starts 6 units into its page, at texel 12. The largest
  // result is 63 * 4 = 252, so it fits in a byte.
  texture.origin = {static_cast<std::uint8_t>(image.x % pageWidth * texelsPerUnit(mode)),
                    static_cast<std::uint8_t>(image.y % pageHeight)};
  return texture;
}

}  // namespace

Tracked<Texture> readTextures(Context& context, ObjectRecord& object, const Vram& vram) {
  Tracked<Texture> textures(context, object.textureNames.size(), "PXM");
  for (std::size_t index = 0; index < textures.size(); ++index) {
    textures[index] = readTexture(context, object, index, vram);
  }
  return textures;
}

}  // namespace mshbind
