/*
 * Turns a message into one line of text and back, both ways led by the same table of verbs. A line
 * is the verb's word, a slash and the format's number unless it is CF_TEXT, then the name and the
 * data if the verb has them, with spaces between. Escapes keep line feeds out of both and spaces
 * out of names, so decode can cut the line first and unescape the parts afterwards.
 */
#include "platform/ddeml/wire.h"

#include <algorithm>
#include <charconv>

#include "platform/dos/format.h"

namespace ddeml {
namespace {

constexpr std::size_t maxNameLength = 255;

struct Syntax {
  Verb verb;
  std::string_view word;
  bool hasName;
  bool hasData;
};

// Each verb needs a row here, as encode uses the row it finds without a check.
constexpr Syntax syntaxes[] = {
    {Verb::connect, "connect", true, false},
    {Verb::wildconnect, "wildconnect", true, false},
    {Verb::request, "request", true, false},
    {Verb::execute, "execute", false, true},
    {Verb::poke, "poke", true, true},
    {Verb::advise, "advise", true, false},
    {Verb::unadvise, "unadvise", true, false},
    {Verb::ok, "ok", false, true},
    {Verb::no, "no", false, false},
    {Verb::busy, "busy", false, false},
    {Verb::error, "error", false, false},
    {Verb::data, "data", true, true},
};

template <typename Number>
bool parseWhole(std::string_view digits, Number& value, int base) {
  const char* const end = digits.data() + digits.size();
  const auto result = std::from_chars(digits.data(), end, value, base);
  // Digits must fill the whole text: "", "12x" and, for a Format, 65536 all fail.
  return result.ec == std::errc() && result.ptr == end;
}

void appendEscaped(std::string& line, std::string_view text, char lowestPlain) {
  for (const char c : text) {
    const auto byte = static_cast<std::uint8_t>(c);
    // A lowest plain character of '!' escapes the space as "%20", and ' ' leaves it as it is. The
    // byte is unsigned, so those from 0x80 up stay plain.
    if (byte < lowestPlain || c == '%') {
      dos::appendFormat(line, "%%%02X", byte);
    } else {
      line += c;
    }
  }
}

std::string unescaped(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    std::uint8_t byte = 0;
    // "%41" becomes "A", but a percent sign without two hex digits after it stands for itself, as
    // in "100%".
    const bool escape =
        text[0] == '%' && text.size() >= 3 && parseWhole(text.substr(1, 2), byte, 16);
    plain += escape ? static_cast<char>(byte) : text[0];
    text.remove_prefix(escape ? 3 : 1);
  }
  return plain;
}

/// Cuts off what comes before the first `separator`, and the separator.
std::string_view takeUntil(std::string_view& text, char separator) {
  const std::string_view head = text.substr(0, text.find(separator));
  // Without a separator the head is the whole text, and the limit leaves the rest empty.
  text.remove_prefix(std::min(head.size() + 1, text.size()));
  return head;
}

}  // namespace

std::string encode(const Message& message) {
  const Syntax& syntax = *std::ranges::find(syntaxes, message.verb, &Syntax::verb);
  std::string line(syntax.word);
  if (message.format != CF_TEXT) dos::appendFormat(line, "/%u", message.format);

  std::string_view data = message.data;
  if (message.format == CF_TEXT && data.ends_with('\0')) data.remove_suffix(1);
  // The space is written even for an empty name, so that data after it is not read as the name.
  if (syntax.hasName) appendEscaped(line += ' ', message.name, '!');
  if (syntax.hasData && !data.empty()) appendEscaped(line += ' ', data, ' ');
  return line + '\n';
}

std::optional<Message> decode(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::string_view head = takeUntil(line, ' ');
  // This also shortens the head: "poke/13" leaves "13", and a plain "poke" leaves nothing, which
  // keeps CF_TEXT.
  const Syntax* syntax = std::ranges::find(syntaxes, takeUntil(head, '/'), &Syntax::word);
  if (syntax == std::end(syntaxes)) return std::nullopt;

  Message message{syntax->verb};
  if (!head.empty() && !parseWhole(head, message.format, 10)) return std::nullopt;
  if (syntax->hasName) message.name = unescaped(takeUntil(line, ' '));
  if (message.name.size() > maxNameLength) return std::nullopt;
  // Text left over after a verb without data makes the line invalid, as in "request a b".
  if (!syntax->hasData) return line.empty() ? std::optional(message) : std::nullopt;
  message.data = unescaped(line);
  if (message.format == CF_TEXT) message.data += '\0';
  return message;
}

}  // namespace ddeml
