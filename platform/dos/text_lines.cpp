#include "platform/dos/text_lines.h"

namespace dos {

std::optional<std::string_view> TextLines::nextSlowly(Skip skip) {
  while (const auto line = file_.readLine(LineEnds::lineFeedOrReturn)) {
    ++lineNumber_;
    if (!isSkipped(line->text, skip)) return line->text;
  }
  return std::nullopt;
}

}  // namespace dos
