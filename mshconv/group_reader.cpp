#include "mshconv/group_reader.h"

#include "mshconv/exit_codes.h"

namespace mshconv {
namespace {

/// With more bytes above 127 than this, -ascii takes the file for a binary one.
constexpr std::size_t maxHighBytes = 100;

}  // namespace

GroupReader::GroupReader(const Run& run, std::string_view name, Pass pass)
    : run_(run), name_(name), pass_(pass), file_(name, dos::Mode::text) {
  if (!file_) run.fail(exitCodes::drawingUnreadable, run.release.cannotOpen, name);
}

std::string_view GroupReader::skipComments() {
  std::string_view text;
  do {
    const std::string_view comment = get_line(commentLine);
    if (!isLine(comment)) return comment;
    if (pass_ == Pass::first) run_.trace("\t/*%s*/\tline=%ld\n", comment, line_);
    text = get_line(codeLineAfterComment);
  } while (isLine(text) && (code_ = codeOf(text)) == commentCode);
  return text;
}

void GroupReader::report() const {
  if (pass_ == Pass::second) {
    run_.trace("code=%d \"%s\"\n", code_, value_);
  } else {
    run_.verbose("WARNING: Unknown DXF code: %d(\"%s\")\tline=%ld\n", code_, value_, line_);
  }
}

std::string_view GroupReader::get_lineSlowly(LineRole role) {
  keepValue();
  while (const auto line = file_.readLine(dos::LineEnds::lineFeedOrReturn)) {
    const bool bareReturn = line->end == '\r' && !run_.release.returnIsLineFeed;
    const bool doubledReturn = bareReturn && afterReturn_ && line->text.empty();
    afterReturn_ = bareReturn;
    if (!bareReturn) ++line_;

    const auto text = run_.options.binaryCheck ? withoutHighBytes(line->text) : line->text;
    if (!doubledReturn && !(run_.options.skipBlankLines && text.empty())) return text;
  }
  if (file_.error()) {
    run_.fail(exitCodes::drawingUnreadable, "%s", dos::failureLine(name_, file_.error()));
  }
  if (pass_ == Pass::second) run_.trace("get_line(%d) returns 0\n", role);
  return {};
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
