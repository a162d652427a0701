#include "qrvcons/lib/text.h"

#include <algorithm>

#include "platform/dos/text.h"

namespace qrvcons {

std::string_view skipsp(std::string_view text) {
  return {std::ranges::find_if_not(text, dos::isSpace), text.end()};
}

std::string_view skipnonsp(std::string_view text) {
  return {std::ranges::find_if(text, dos::isSpace), text.end()};
}

std::string_view takeWord(std::string_view& text) {
  const std::string_view start = skipsp(text);
  text = skipnonsp(start);
  return start.substr(0, start.size() - text.size());
}

std::optional<std::string_view> cmdstrcmp(std::string_view name, std::string_view text) {
  if (!dos::startsWithIgnoreCase(text, name)) return std::nullopt;
  return skipsp(text.substr(name.size()));
}

std::string readLinePart(dos::InputFile& file, std::size_t limit) {
  std::string line;
  while (line.size() < limit && !line.ends_with('\n')) {
    const auto byte = file.get();
    if (!byte) break;
    line += static_cast<char>(*byte);
  }
  return line;
}

}  // namespace qrvcons
