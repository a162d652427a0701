/*
 * Turns command text into a name and arguments, and back again. ParseDdeCommand pulls tokens from
 * a copy of the caller's view, so that view moves on only past a whole command, and a caller can
 * loop until no command is returned.
 */
#include "pxmedit/dde/command_text.h"

#include <algorithm>
#include <utility>

#include "platform/dos/text.h"

namespace dde {
namespace {

constexpr char quote = '"';

bool isSeparator(char c) { return std::string_view("[](),").find(c) != std::string_view::npos; }

struct Token {
  std::string text;
  bool isWord;

  // A quoted word never counts as a separator: a bracket in quotes does not close the argument
  // list.
  [[nodiscard]] bool is(std::string_view separator) const { return !isWord && text == separator; }
};

std::optional<Token> quotedWord(std::string_view& cursor) {
  std::string word;
  for (;;) {
    // The cursor stands on an opening quote here, so the search starts behind it. After a doubled
    // quote, the second one serves as the next opening: "a""b" gives a, then a quote, then b.
    const std::size_t closing = cursor.find(quote, 1);
    if (closing == cursor.npos) return std::nullopt;
    word += cursor.substr(1, closing - 1);
    cursor.remove_prefix(closing + 1);
    if (!cursor.starts_with(quote)) return Token{std::move(word), true};
    word += quote;
  }
}

/// None at the end of the text, and for a quote that is never closed.
std::optional<Token> NextDdeToken(std::string_view& cursor) {
  while (!cursor.empty() && dos::isSpace(cursor.front())) cursor.remove_prefix(1);
  if (cursor.empty()) return std::nullopt;
  if (cursor.front() == quote) return quotedWord(cursor);

  const auto endsWord = [](char c) { return dos::isSpace(c) || isSeparator(c); };
  const std::size_t wordLength = std::ranges::find_if(cursor, endsWord) - cursor.begin();
  // A length of 0 means that a separator stands in front, and it becomes a token of one character.
  Token token{std::string(cursor.substr(0, std::max<std::size_t>(wordLength, 1))), wordLength > 0};
  cursor.remove_prefix(token.text.size());
  return token;
}

}  // namespace

std::optional<Command> ParseDdeCommand(std::string_view& text) {
  std::string_view cursor = text;
  const auto expect = [&](std::string_view separator) {
    const std::optional<Token> token = NextDdeToken(cursor);
    return token && token->is(separator);
  };

  if (!expect("[")) return std::nullopt;
  const std::optional<Token> name = NextDdeToken(cursor);
  if (!name || !name->isWord || !expect("(")) return std::nullopt;
  Command command{name->text, {}};
  for (;;) {
    std::optional<Token> token = NextDdeToken(cursor);
    if (!token) return std::nullopt;
    if (token->is(")")) break;
    // Commas are dropped, so (a,,b) yields two arguments; an empty one has to be written as a pair
    // of quotes.
    if (!token->is(",")) command.arguments.push_back(std::move(token->text));
  }
  if (!expect("]")) return std::nullopt;
  text = cursor;
  return command;
}

std::string commandText(const Command& command) {
  std::string text = '[' + command.name + '(';
  for (const std::string& argument : command.arguments) {
    if (&argument != command.arguments.data()) text += ',';
    text += quote;
    for (const char c : argument) text.append(c == quote ? 2 : 1, c);
    text += quote;
  }
  return text + ")]";
}

}  // namespace dde
