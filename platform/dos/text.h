// ASCII character classes and small text helpers. None of them looks at the locale.
#pragma once

#include <string>
#include <string_view>

namespace dos {

constexpr bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr char toLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
constexpr char toUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);

bool equalsIgnoreCase(std::string_view a, std::string_view b);
bool startsWithIgnoreCase(std::string_view text, std::string_view head);
bool endsWithIgnoreCase(std::string_view text, std::string_view tail);

/// The text without white space at either end.
std::string_view trim(std::string_view text);

/// The text as a name that a C compiler accepts: '_' replaces every character that C does not
/// allow, and goes before a leading digit.
std::string cIdentifier(std::string_view text);

/// The text with a blank inside each "*/" and "/*", so that it can neither end the C comment that
/// it stands in nor seem to open another.
std::string cCommentText(std::string_view text);

}  // namespace dos
