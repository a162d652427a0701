// How every file of a model set, and every other text file of the model tools, is cut into lines:
// a line ends at CR, LF or CR LF, and empty lines and lines that begin with '#' mostly do not
// count.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/dos/input_file.h"

namespace mshformat {

/// The lines that a reader passes over.
enum class Skip {
  emptyAndComments,  ///< What every reader of the model's data does.
  empty,             ///< For a reader that keeps the comments, to copy them.
  comments,          ///< For a reader to which an empty line is a fault.
};

/// A file opened in text mode, and the line feeds passed so far, by which messages tell a place.
class TextLines {
 public:
  explicit TextLines(dos::InputFile& file) : file_(&file) {}

  /// The next line that is not skipped, without its end. It is valid until the next read. None at
  /// the end of the file, or when a read fails. Lines that the buffer holds are taken inline.
  std::optional<std::string_view> next(Skip skip = Skip::emptyAndComments) {
    for (std::string_view line; file_->readFedLine(dos::LineEnds::lineFeedOrReturn, line);) {
      ++lineFeeds_;
      if (!isSkipped(line, skip)) return line;
    }
    return nextSlowly(skip);
  }

  [[nodiscard]] std::uint64_t lineFeeds() const { return lineFeeds_; }

  /// Goes on in `file`, to which the file that was being read has moved.
  void rebind(dos::InputFile& file) { file_ = &file; }

 private:
  static bool isSkipped(std::string_view line, Skip skip) {
    return line.empty() ? skip != Skip::comments : line.starts_with('#') && skip != Skip::empty;
  }
  std::optional<std::string_view> nextSlowly(Skip skip);

  dos::InputFile* file_;
  std::uint64_t lineFeeds_ = 0;
};

}  // namespace mshformat
