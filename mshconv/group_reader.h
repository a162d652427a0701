// One pass over the groups of an ASCII DXF file: pairs of lines, a code and then a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mshconv/run.h"
#include "platform/dos/input_file.h"
#include "platform/dos/text.h"

namespace mshconv {

/// The first pass counts and measures a drawing, and the second builds its model.
enum class Pass { first, second };

class GroupReader {
 public:
  GroupReader(const Run& run, std::string_view name, Pass pass);

  /// Steps to the next group that is no comment. False at the end of the file, with the value of
  /// the last group read.
  bool get_group() {
    if (!takePlainGroup() && !readGroup()) return false;
    if (pass_ == Pass::second ? run_.options.trace : !isKnownCode(code_)) report();
    return true;
  }

  [[nodiscard]] std::int32_t code() const { return code_; }
  /// Valid until the next group is read.
  [[nodiscard]] std::string_view value() const { return value_; }
  [[nodiscard]] std::uint64_t line() const { return line_; }
  [[nodiscard]] Pass pass() const { return pass_; }

  /// Ends the run for `text`, which stands at `line` inside the section or entity `place`.
  [[noreturn]] void syntaxError(std::string_view place, std::uint64_t line,
                                std::string_view text) const;

 private:
  static constexpr dos::LineEnds lineEnds = dos::LineEnds::lineFeedOrReturn;
  static constexpr std::int32_t commentCode = 999;
  /// As many digits as a code of the usual kind has: they add up without any overflow.
  static constexpr std::size_t usualCodeDigits = 4;
  /// Codes are often set flush right in a few columns.
  static constexpr std::size_t usualCodeBlanks = 4;
  /// So many buffered bytes hold the code line of a plain group, and mostly its value line too.
  static constexpr std::size_t plainGroupSpan = 32;

  /// What the trace tells at the file's end.
  enum LineRole { codeLine = 1, commentLine, codeLineAfterComment, valueLine };

  static constexpr bool isKnownCode(std::int32_t code) {
    return (code >= 0 && code <= 78) || code == 210 || code == 220 || code == 230;
  }

  /// Takes the usual group straight from the file's buffer, as readGroup would read it: a code of a
  /// few digits, perhaps after blanks, and a value that is kept as it stands, each on a line that a
  /// line feed ends. False, with nothing taken, for anything else.
  bool takePlainGroup() {
    const std::string_view text = file_.buffered();
    if (run_.options.binaryCheck || text.size() < plainGroupSpan) return false;
    std::size_t at = 0;
    while (text[at] == ' ' && at < usualCodeBlanks) ++at;
    const std::size_t digits = at;
    std::int32_t code = 0;
    for (; dos::isDigit(text[at]) && at - digits < usualCodeDigits; ++at) {
      code = code * 10 + (text[at] - '0');
    }
    const std::size_t codeFeed = at == digits ? 0 : file_.lineFeedAt(text.substr(at));
    if (codeFeed == 0 || code == commentCode) return false;

    const std::string_view rest = text.substr(at + codeFeed);
    const std::size_t length = dos::lineLength(rest, lineEnds);
    const std::size_t valueFeed = file_.lineFeedAt(rest.substr(length));
    if (valueFeed == 0 || (length == 0 && run_.options.skipBlankLines)) return false;
    file_.take(text.size() - rest.size() + length + valueFeed);
    code_ = code;
    value_ = rest.substr(0, length);
    line_ += 2;
    afterReturn_ = false;
    return true;
  }

  /// Any group, line by line.
  bool readGroup();
  /// The next line, valid until the one after it is read. The trace tells `role` at the file's end.
  std::optional<std::string_view> get_line(LineRole role);
  std::string_view withoutHighBytes(std::string_view text);
  /// Moves the value out of the file's buffer, which the next read may refill.
  void keepValue();
  void report() const;

  const Run& run_;
  std::string_view name_;
  Pass pass_;
  dos::InputFile file_;
  std::int32_t code_ = 0;
  std::string_view value_;
  std::string keptValue_;
  std::uint64_t line_ = 0;
  bool afterReturn_ = false;
  bool doubledReturns_ = false;
  std::size_t highBytes_ = 0;
  std::string filtered_;
};

}  // namespace mshconv
