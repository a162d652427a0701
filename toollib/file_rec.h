// An open file that knows its name and its place, so that every failure can tell both.
// Failures go through reportError: they end the run unless their message is silenced.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <variant>

#include "mshformat/text_lines.h"
#include "platform/dos/input_file.h"
#include "platform/dos/output_file.h"
#include "toollib/path.h"
#include "toollib/tracked.h"

namespace toollib {

enum class OpenMode { readText, readBinary, writeText, writeBinary };

/// Dropping a record closes its file unchecked, which is all that an input or an abandoned run
/// needs. An output is finished with fileClose.
struct FileRec {
  explicit FileRec(Context& owner) : context(owner) {}
  FileRec(const FileRec&) = delete;  // `lines` points into `stream`
  FileRec& operator=(const FileRec&) = delete;

  /// The name as it was given to fileOpen.
  [[nodiscard]] std::string_view name() const { return textOf(storedName); }
  /// The absolute path.
  [[nodiscard]] std::string_view path() const { return textOf(storedPath); }

  [[nodiscard]] bool isInput() const { return std::holds_alternative<dos::InputFile>(stream); }
  /// The file as it was opened: for reading, or for writing, where text is printed straight to it.
  dos::InputFile& in() { return std::get<dos::InputFile>(stream); }
  dos::OutputFile& out() { return std::get<dos::OutputFile>(stream); }

  /// Line feeds that the line readers have consumed.
  [[nodiscard]] std::uint64_t line() const { return lines.lineFeeds(); }

  Context& context;
  Allocation record;
  std::variant<dos::InputFile, dos::OutputFile> stream;
  mshformat::TextLines lines{in()};  ///< The line readers' way through an input.
  TrackedString storedName;
  TrackedString storedPath;
  std::uint64_t pos = 0;  ///< Byte position of the number routines.
};

using FilePtr = std::unique_ptr<FileRec>;

/// Fails with code 30; null when that is silenced. An output keeps its earlier contents until it is
/// written to or closed.
FilePtr fileOpen(Context& context, std::string_view name, OpenMode mode);

/// Tries the name, then the name completed with each extension in turn. Null, without a message,
/// when none opens.
FilePtr fileOpenExt(Context& context, std::string_view name, Extensions extensions, OpenMode mode);

/// Fails with code 36 when something written has not reached the file, and 31 when closing fails.
void fileClose(FilePtr file);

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
std::string_view missingLine(FileRec& file, mshformat::Skip skip);

/// The next line that is neither empty nor a '#' comment, valid until the next read. The end of
/// the file fails with errorMessages::eofAtLine; when that is silenced the result is empty.
inline std::string_view fileGetLine(FileRec& file) {
  const auto line = file.lines.next(mshformat::Skip::emptyAndComments);
  return line ? *line : missingLine(file, mshformat::Skip::emptyAndComments);
}

/// As fileGetLine, but comments are returned too.
inline std::string_view fileGetRawLine(FileRec& file) {
  const auto line = file.lines.next(mshformat::Skip::empty);
  return line ? *line : missingLine(file, mshformat::Skip::empty);
}

}  // namespace toollib
