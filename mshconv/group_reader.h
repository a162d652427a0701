// One pass over the groups of an ASCII DXF file: pairs of lines, a code and then a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mshconv/run.h"
#include "platform/dos/input_file.h"
#include "platform/dos/scanner.h"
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
    std::string_view text = get_line(codeLine);
    if (isLine(text) && (code_ = codeOf(text)) == commentCode) text = skipComments();
    if (isLine(text)) text = get_line(valueLine);
    if (!isLine(text)) return false;
    value_ = text;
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
  static constexpr std::int32_t commentCode = 999;

  /// What the trace tells at the file's end.
  enum LineRole { codeLine = 1, commentLine, codeLineAfterComment, valueLine };

  static constexpr bool isKnownCode(std::int32_t code) {
    return (code >= 0 && code <= 78) || code == 210 || code == 220 || code == 230;
  }

  /// As dos::toLong. Every second line is a code, so the usual kind, a few digits, has a short cut.
  static std::int32_t codeOf(std::string_view text) {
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

  /// Lines are returned whole, for them to stay in registers. A view without data stands for the
  /// end of the file.
  static bool isLine(std::string_view text) { return text.data() != nullptr; }

  /// The next line, valid until the one after it is read. Most lines end in a line feed and stand
  /// whole in the file's buffer: they are taken here, as get_lineSlowly would take them.
  [[gnu::always_inline]] std::string_view get_line(LineRole role) {
    if (!run_.options.binaryCheck) {
      std::string_view text;
      while (file_.readFedLine(dos::LineEnds::lineFeedOrReturn, text)) {
        ++line_;
        afterReturn_ = false;
        if (!text.empty() || !run_.options.skipBlankLines) return text;
      }
    }
    return get_lineSlowly(role);
  }

  /// The same for any line.
  std::string_view get_lineSlowly(LineRole role);
  /// Reads on from a comment's code line to the next code line that is no comment.
  std::string_view skipComments();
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
  std::size_t highBytes_ = 0;
  std::string filtered_;
};

}  // namespace mshconv
