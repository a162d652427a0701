#include "platform/dos/text.h"

#include <algorithm>

namespace dos {

std::string toLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toLower(c);
  return result;
}

std::string toUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toUpper(c);
  return result;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return toLower(x) == toLower(y); });
}

bool startsWithIgnoreCase(std::string_view text, std::string_view head) {
  return equalsIgnoreCase(text.substr(0, head.size()), head);
}

bool endsWithIgnoreCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         equalsIgnoreCase(text.substr(text.size() - tail.size()), tail);
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string cIdentifier(std::string_view text) {
  std::string name = text.empty() || isDigit(text.front()) ? "_" : "";
  for (const char c : text) name += isLetter(c) || isDigit(c) ? c : '_';
  return name;
}

std::string cCommentText(std::string_view text) {
  std::string safe;
  for (const char c : text) {
    if (!safe.empty() && ((safe.back() == '*' && c == '/') || (safe.back() == '/' && c == '*'))) {
      safe += ' ';
    }
    safe += c;
  }
  return safe;
}

}  // namespace dos
