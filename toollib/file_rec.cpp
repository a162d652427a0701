#include "toollib/file_rec.h"

#include <algorithm>
#include <array>
#include <vector>

namespace toollib {
namespace {

constexpr int cannotOpenCode = exitCodeBase::file;
constexpr int closeCode = exitCodeBase::file + 1;
constexpr int seekCode = exitCodeBase::file + 2;
constexpr int writeCode = exitCodeBase::file + 6;

struct ReadCodes {
  int readError;
  int endOfFile;
};

constexpr ReadCodes lineCodes{exitCodeBase::file + 3, exitCodeBase::file + 4};
constexpr ReadCodes shortCodes{exitCodeBase::file + 8, exitCodeBase::file + 9};
constexpr ReadCodes longCodes{exitCodeBase::file + 10, exitCodeBase::file + 11};
constexpr ReadCodes rawLineCodes{exitCodeBase::file + 23, exitCodeBase::file + 24};

bool openStream(FileRec& file, std::string_view name, OpenMode mode) {
  const bool isText = mode == OpenMode::readText || mode == OpenMode::writeText;
  const dos::Mode streamMode = isText ? dos::Mode::text : dos::Mode::binary;
  if (mode == OpenMode::readText || mode == OpenMode::readBinary) {
    return static_cast<bool>(file.stream.emplace<LineInput>(name, streamMode));
  }
  return static_cast<bool>(file.stream.emplace<dos::StagedFile>(name, streamMode));
}

bool checkWrites(FileRec& file) {
  if (!file.out().error()) return true;
  reportError(file.context, writeCode, errorMessages::writeAtByte, file.name(), file.out().tell());
  return false;
}

/// Unchecked: a failure stays in the stream for checkWrites.
void putBytes(dos::ByteView bytes, FileRec& file) {
  file.out().write(bytes);
  file.pos += bytes.size();
}

bool flushWrites(FileRec& file) {
  if (file.isInput()) return true;
  file.out().flush();
  return checkWrites(file);
}

template <std::size_t Size>
std::array<std::uint8_t, Size> getBytes(FileRec& file, ReadCodes codes) {
  std::array<std::uint8_t, Size> bytes{};
  bytes.fill(0xFF);
  file.pos += Size;
  if (file.in().read(bytes) == Size) return bytes;
  if (file.in().error()) {
    reportError(file.context, codes.readError, errorMessages::readAtByte, file.name(), file.pos);
  } else {
    reportError(file.context, codes.endOfFile, errorMessages::eofAtByte, file.name(), file.pos);
  }
  return bytes;
}

}  // namespace

FilePtr fileOpen(Context& context, std::string_view name, OpenMode mode) {
  constexpr AllocRequest recordRequest{"fileOpen", 1, 20, exitCodeBase::allocation + 1};
  auto file = std::make_unique<FileRec>(context);
  file->record = Allocation(context, recordRequest);
  if (!file->record) return nullptr;
  if (!openStream(*file, name, mode)) {
    reportError(context, cannotOpenCode, errorMessages::cannotOpen, name);
    return nullptr;
  }
  file->storedName = strDup(context, name);
  file->storedPath = strDup(context, pathFull(context, name));
  return file;
}

FilePtr fileOpenExt(Context& context, std::string_view name, Extensions extensions, OpenMode mode) {
  const Quietly quietly(context, errorMessages::cannotOpen);
  for (const std::string& candidate : completedNames(name, extensions)) {
    if (auto file = fileOpen(context, candidate, mode)) return file;
  }
  return nullptr;
}

void fileClose(FilePtr file) {
  if (file) fileCloseAll(std::span(&file, 1));
}

void fileCloseAll(std::span<FilePtr> files) {
  std::vector<dos::StagedFile*> outputs;
  for (FilePtr& file : files) {
    if (!file || file->isInput()) continue;
    if (!flushWrites(*file)) return;
    if (!file->out().close()) {
      reportError(file->context, closeCode, errorMessages::closeError, file->name());
      return;
    }
    outputs.push_back(&std::get<dos::StagedFile>(file->stream));
  }
  const auto failure = dos::commitAll(outputs);
  if (!failure) return;
  const dos::StagedFile& failed = *outputs[failure->index];
  const auto named = std::ranges::find_if(files, [&](const FilePtr& file) {
    return file && !file->isInput() && &std::get<dos::StagedFile>(file->stream) == &failed;
  });
  FileRec& record = **named;
  record.context.errorStream.write(dos::commitFailureLines(record.name(), failed, failure->error));
  reportError(record.context, closeCode, errorMessages::closeError, record.name());
}

bool fileExists(std::string_view name) {
  return static_cast<bool>(dos::InputFile(name, dos::Mode::binary));
}

bool fileSeek(FileRec& file, std::uint64_t position) {
  if (!flushWrites(file)) return false;
  if (file.isInput() ? file.in().seek(position) : file.out().seek(position)) {
    file.pos = position;
    return true;
  }
  reportError(file.context, seekCode, errorMessages::seekError, file.name(), position);
  return false;
}

std::uint16_t fileGetShort(FileRec& file) { return dos::loadLe16(getBytes<2>(file, shortCodes)); }

std::uint32_t fileGetLong(FileRec& file) { return dos::loadLe32(getBytes<4>(file, longCodes)); }

bool filePutLong(std::uint32_t value, FileRec& file) {
  return filePutLongs({&value, 1}, file) && flushWrites(file);
}

bool filePutLongs(std::span<const std::uint32_t> values, FileRec& file) {
  // A block at a time: a call of the stream for each number would cost more than the number.
  constexpr std::size_t blockLongs = 1024;
  std::array<std::uint8_t, 4 * blockLongs> bytes{};
  for (std::span<const std::uint32_t> rest = values; !rest.empty();) {
    const auto block = rest.first(std::min(rest.size(), blockLongs));
    rest = rest.subspan(block.size());
    for (std::size_t k = 0; k < block.size(); ++k) dos::storeLe32(bytes, 4 * k, block[k]);
    putBytes(dos::ByteView(bytes).first(block.size_bytes()), file);
  }
  return checkWrites(file);
}

bool filePutBytes(dos::ByteView bytes, FileRec& file) {
  putBytes(bytes, file);
  return checkWrites(file);
}

void filePutChars(dos::Output& stream, char character, std::size_t count) {
  stream.write(std::string(count, character));
}

std::string_view missingLine(FileRec& file, dos::Skip skip) {
  const ReadCodes codes = skip == dos::Skip::empty ? rawLineCodes : lineCodes;
  if (file.in().error()) {
    reportError(file.context, codes.readError, errorMessages::readAtLine, file.name(), file.line());
  } else {
    reportError(file.context, codes.endOfFile, errorMessages::eofAtLine, file.name(), file.line());
  }
  return {};
}

}  // namespace toollib
