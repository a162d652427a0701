// An open file that knows its name and its place, so that every failure can tell both.
// Failures go through reportError: they end the run unless their message is silenced.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

#include "platform/dos/output_file.h"
#include "platform/dos/staged_file.h"
#include "toollib/line_input.h"
#include "toollib/path.h"
#include "toollib/tracked.h"

namespace toollib {

enum class OpenMode { readText, readBinary, writeText, writeBinary };

/// Dropping a record closes its file unchecked, which is all that an input or an abandoned run
/// needs. An output is finished with fileClose.
struct FileRec {
  explicit FileRec(Context& owner) : context(owner) {}

  /// The name as it was given to fileOpen.
  [[nodiscard]] std::string_view name() const { return textOf(storedName); }
  /// The absolute path.
  [[nodiscard]] std::string_view path() const { return textOf(storedPath); }

  [[nodiscard]] bool isInput() const { return std::holds_alternative<LineInput>(stream); }
  /// An input, by line or by byte.
  LineInput& lines() { return std::get<LineInput>(stream); }
  dos::InputFile& in() { return lines().file(); }
  /// An output, where text is printed straight to it.
  dos::OutputFile& out() { return std::get<dos::StagedFile>(stream).file(); }

  /// The number of the line that the line readers took last.
  [[nodiscard]] std::uint64_t line() const { return std::get<LineInput>(stream).lineNumber(); }

  Context& context;
  Allocation record;
  std::variant<LineInput, dos::StagedFile> stream;
  TrackedString storedName;
  TrackedString storedPath;
  std::uint64_t pos = 0;  ///< Byte position of the number routines.
};

using FilePtr = std::unique_ptr<FileRec>;

/// Fails with code 30; null when that is silenced. An output is staged beside an earlier file of
/// its name, which keeps its contents until fileClose puts the new one in place.
FilePtr fileOpen(Context& context, std::string_view name, OpenMode mode);

/// Tries the name, then the name completed with each extension in turn. Null, without a message,
/// when none opens.
FilePtr fileOpenExt(Context& context, std::string_view name, Extensions extensions, OpenMode mode);

/// Fails with code 36 when something written has not reached the file, and 31 when closing it or
/// putting it in place fails.
void fileClose(FilePtr file);

/// Closes outputs that belong together, and puts them in place together or not at all.
void fileCloseAll(std::span<FilePtr> files);

bool fileExists(std::string_view name);

bool fileSeek(FileRec& file, std::uint64_t position);

/// Little-endian numbers. After a silenced failure the missing bytes read as 0xFF.
std::uint16_t fileGetShort(FileRec& file);
std::uint32_t fileGetLong(FileRec& file);

/// Writes a little-endian number through to the disk.
bool filePutLong(std::uint32_t value, FileRec& file);

/// Writes through the buffer: a failure may show only in a later call, or in fileSeek or fileClose.
bool filePutBytes(dos::ByteView bytes, FileRec& file);
/// The same, for little-endian numbers.
bool filePutLongs(std::span<const std::uint32_t> values, FileRec& file);

void filePutChars(dos::Output& stream, char character, std::size_t count);

/// Reports why no line came: a read that failed, or the end of the file. Empty, when silenced.
std::string_view missingLine(FileRec& file, dos::Skip skip);

/// The next line that is neither empty nor a '#' comment, valid until the next read. The end of
/// the file fails with errorMessages::eofAtLine; when that is silenced the result is empty.
inline std::string_view fileGetLine(FileRec& file) {
  const auto line = file.lines().next(dos::Skip::emptyAndComments);
  return line ? *line : missingLine(file, dos::Skip::emptyAndComments);
}

/// As fileGetLine, but comments are returned too.
inline std::string_view fileGetRawLine(FileRec& file) {
  const auto line = file.lines().next(dos::Skip::empty);
  return line ? *line : missingLine(file, dos::Skip::empty);
}

}  // namespace toollib
