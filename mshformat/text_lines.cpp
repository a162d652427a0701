/*
 * Goes on reading where the inline path stops, counting only the lines that a line feed ends.
 */
#include "mshformat/text_lines.h"

namespace mshformat {

std::optional<std::string_view> TextLines::nextSlowly(Skip skip) {
  while (const auto line = file_->readLine(dos::LineEnds::lineFeedOrReturn)) {
    if (line->end == '\n') ++lineFeeds_;
    if (!isSkipped(line->text, skip)) return line->text;
  }
  return std::nullopt;
}

}  // namespace mshformat
