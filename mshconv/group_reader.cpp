#include "mshconv/group_reader.h"

#include "mshconv/exit_codes.h"
#include "platform/dos/scanner.h"

namespace mshconv {
namespace {

/// With more bytes above 127 than this, -ascii takes the file for a binary one.
constexpr std::size_t maxHighBytes = 100;

/// As dos::toLong. Every second line is a code, so the usual kind, a few digits, has a short cut.
std::int32_t codeOf(std::string_view text) {
  constexpr std::size_t usualLength = 4;
  if (text.size() > usualLength) return dos::toLong(text);
  while (text.starts_with(' ')) text.remove_prefix(1);
  std::int32_t code = 0;
  for (const char c : text) {
    if (!dos::isDigit(c)) return dos::toLong(text);
    code = code * 10 + (c - '0');
  }
  return code;
}

}  // namespace

GroupReader::GroupReader(const Run& run, std::string_view name, Pass pass)
    : run_(run), name_(name), pass_(pass), file_(name, dos::Mode::text) {
  if (!file_) run.fail(exitCodes::drawingUnreadable, run.release.cannotOpen, name);
}

bool GroupReader::readGroup() {
  keepValue();
  auto text = get_line(codeLine);
  while (text && (code_ = codeOf(*text)) == commentCode) {
    const auto comment = get_line(commentLine);
    if (!comment) return false;
    if (pass_ == Pass::first) run_.trace("\t/*%s*/\tline=%ld\n", *comment, line_);
    text = get_line(codeLineAfterComment);
  }
  if (text) text = get_line(valueLine);
  if (!text) return false;
  value_ = *text;
  return true;
}

void GroupReader::report() const {
  if (pass_ == Pass::second) {
    run_.trace("code=%d \"%s\"\n", code_, value_);
  } else {
    run_.verbose("WARNING: Unknown DXF code: %d(\"%s\")\tline=%ld\n", code_, value_, line_);
  }
}

std::optional<std::string_view> GroupReader::get_line(LineRole role) {
  while (const auto line = file_.readLine(lineEnds)) {
    // A file whose first line ends in two returns ends every line so: the second return of a pair
    // ends no line. Elsewhere two returns end two lines, the second of them empty.
    const bool bareReturn = line->end == '\r';
    if (bareReturn && afterReturn_ && line->text.empty() && run_.release.pairsReturns &&
        (doubledReturns_ || line_ == 1)) {
      doubledReturns_ = true;
      afterReturn_ = false;
      continue;
    }
    afterReturn_ = bareReturn;
    ++line_;
    const auto text = run_.options.binaryCheck ? withoutHighBytes(line->text) : line->text;
    if (!(run_.options.skipBlankLines && text.empty())) return text;
  }
  if (file_.error()) {
    run_.fail(exitCodes::drawingUnreadable, "%s", dos::failureLine(name_, file_.error()));
  }
  if (pass_ == Pass::second) run_.trace("get_line(%d) returns 0\n", role);
  return std::nullopt;
}

void GroupReader::keepValue() {
  if (value_.data() == keptValue_.data()) return;
  keptValue_ = value_;
  value_ = keptValue_;
}

std::string_view GroupReader::withoutHighBytes(std::string_view text) {
  filtered_ = text;
  highBytes_ += std::erase_if(filtered_, [](unsigned char c) { return c >= 128; });
  if (highBytes_ > maxHighBytes) {
    run_.fail(exitCodes::binaryFile, "Bad file format: %s(maybe binary file)\n", name_);
  }
  return filtered_;
}

void GroupReader::syntaxError(std::string_view place, std::uint64_t line,
                              std::string_view text) const {
  if (run_.release.syntaxErrorQuotesText) {
    run_.fail(exitCodes::syntaxError, toollib::errorMessages::syntaxError.format, place, line,
              text);
  }
  run_.fail(exitCodes::syntaxError, "Syntax Error: %s line=%ld\n", place, line);
}

}  // namespace mshconv
