// A text file read line by line, as the model tools and the readers of argument files read one: a
// line ends at LF, CR LF or a lone CR, and empty lines and lines that begin with '#' mostly do not
// count. Lines are numbered as they are split, so that a message names the line it is about.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dos/input_file.h"

namespace dos {

/// The lines that a reader passes over.
enum class Skip {
  emptyAndComments,  ///< What every reader of the model's data does.
  empty,             ///< For a reader that keeps the comments, to copy them.
  comments,          ///< For a reader to which an empty line is a fault.
};

class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::string_view name, Mode mode = Mode::text) : file_(name, mode) {}

  /// Whether the file is open.
  explicit operator bool() const { return static_cast<bool>(file_); }

  /// The file itself, for a reader that takes bytes from it too.
  InputFile& file() { return file_; }
  [[nodiscard]] const InputFile& file() const { return file_; }

  /// The next line that is not skipped, without its end. It is valid until the next read. None at
  /// the end of the file, or when a read fails. Lines that the buffer holds are taken inline.
  std::optional<std::string_view> next(Skip skip = Skip::emptyAndComments) {
    for (std::string_view line; file_.readFedLine(LineEnds::lineFeedOrReturn, line);) {
      ++lineNumber_;
      if (!isSkipped(line, skip)) return line;
    }
    return nextSlowly(skip);
  }

  /// The number of the line taken last, skipped lines included: 0 before the first.
  [[nodiscard]] std::uint64_t lineNumber() const { return lineNumber_; }

 private:
  static bool isSkipped(std::string_view line, Skip skip) {
    return line.empty() ? skip != Skip::comments : line.starts_with('#') && skip != Skip::empty;
  }
  std::optional<std::string_view> nextSlowly(Skip skip);

  InputFile file_;
  std::uint64_t lineNumber_ = 0;
};

}  // namespace dos
