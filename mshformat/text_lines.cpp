#include "mshformat/text_lines.h"

namespace mshformat {

std::optional<std::string_view> TextLines::next(Skip skip) {
  while (const auto line = file_->readLine(dos::LineEnds::lineFeedOrReturn)) {
    if (line->end == '\n') ++lineFeeds_;
    const bool skipped = line->text.empty() ? skip != Skip::comments
                                            : line->text.starts_with('#') && skip != Skip::empty;
    if (!skipped) return line->text;
  }
  return std::nullopt;
}

}  // namespace mshformat
