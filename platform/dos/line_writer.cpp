/*
 * Gathers text in one block of 69632 bytes, which goes to the output in a single call once room()
 * finds too little left, or on finish().
 */
#include "platform/dos/line_writer.h"

#include <algorithm>
#include <stdexcept>

namespace dos {
namespace {

// What goes out at a time is at least a block, which a file then writes without a copy.
constexpr std::size_t blockSize = 65536;

}  // namespace

// An LF output gets the bytes LF LF and a CR LF output CR LF, so endLine() can store two bytes
// either way and advance by the true length.
LineWriter::LineWriter(Output& out)
    : out_(out),
      lineEnd_(out.lineEnd()),
      lineEndBytes_{lineEnd_.front(), lineEnd_.back()},
      block_(std::make_unique_for_overwrite<char[]>(blockSize + maxRoom)),
      end_(block_.get()),
      limit_(block_.get() + blockSize + maxRoom) {}

LineWriter& LineWriter::text(std::string_view piece) {
  while (!piece.empty()) {
    const std::size_t part = std::min(piece.size(), maxRoom);
    advance(std::copy_n(piece.data(), part, room(part)));
    piece.remove_prefix(part);
  }
  return *this;
}

// With CR LF, "a\nb" becomes "a\r\nb": a last line without LF gets no end.
void appendEnded(std::string& text, std::string_view lines, std::string_view lineEnd) {
  for (std::size_t next = 0; next < lines.size();) {
    const std::size_t feed = std::min(lines.find('\n', next), lines.size());
    text.append(lines.substr(next, feed - next));
    if (feed != lines.size()) text.append(lineEnd);
    next = feed + 1;
  }
}

void LineWriter::finish() {
  if (end_ == block_.get()) return;
  out_.writeEnded({block_.get(), static_cast<std::size_t>(end_ - block_.get())});
  end_ = block_.get();
}

// An emptied block fits any size up to maxRoom, so room() need not check again.
void LineWriter::handOn(std::size_t size) {
  if (size > maxRoom) throw std::logic_error("a line writer was asked for too much room");
  finish();
}

}  // namespace dos
