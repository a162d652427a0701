// Lines put together in place, in a block that goes to an output whole, each line ending as the
// output's lines end. For the long runs of lines in model files: nothing is formatted into a
// string of its own first, and nothing is searched for line ends afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/output.h"
#include "platform/dos/output_file.h"

namespace dos {

/// Ends a line of a text that is put together before the text file that it goes to is open, as
/// that file's lines end on the disk, so that the text goes to it as it stands.
inline void endLine(std::string& text) { text.append(textLineEnd); }

/// Appends lines that end in LF to `text`, with `lineEnd` in place of each LF: by default, as
/// endLine() ends them.
void appendEnded(std::string& text, std::string_view lines, std::string_view lineEnd = textLineEnd);

class LineWriter {
 public:
  explicit LineWriter(Output& out);
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  /// Hands on what is left, as finish() does.
  ~LineWriter() { finish(); }

  /// The most that one call of room() may ask for.
  static constexpr std::size_t maxRoom = 4096;

  /// Room for `size` bytes behind what is written. Write into it, then pass the end to advance().
  char* room(std::size_t size) {
    if (size > maxRoom || static_cast<std::size_t>(limit_ - end_) < size) handOn(size);
    return end_;
  }
  void advance(char* end) { end_ = end; }

  /// Text as it is: a line end in it must be the output's own.
  LineWriter& text(std::string_view piece);
  LineWriter& endLine() {
    char* end = room(lineEndBytes_.size());
    std::memcpy(end, lineEndBytes_.data(), lineEndBytes_.size());  // as one store
    advance(end + lineEnd_.size());
    return *this;
  }

  [[nodiscard]] std::string_view lineEnd() const { return lineEnd_; }
  /// Lines that end in LF, with each LF as the output's line end.
  [[nodiscard]] std::string ended(std::string_view lines) const {
    std::string text;
    appendEnded(text, lines, lineEnd_);
    return text;
  }

  /// Hands all that is written to the output.
  void finish();

 private:
  void handOn(std::size_t size);

  Output& out_;
  std::string_view lineEnd_;
  std::array<char, 2> lineEndBytes_;  ///< LF or CR LF, and what follows it that does not count
  std::unique_ptr<char[]> block_;
  char* end_;
  char* limit_;
};

/// Appends what `write` writes into room for `most` bytes, as LineWriter::room() gives room in a
/// block. `write` returns the end of what it wrote.
template <typename Write>
void appendInPlace(std::string& text, std::size_t most, Write write) {
  const std::size_t start = text.size();
  text.resize(start + most);
  text.resize(static_cast<std::size_t>(write(text.data() + start) - text.data()));
}

}  // namespace dos
