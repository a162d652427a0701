// A text file that the model tools read line by line, which knows its name, so that whatever goes
// wrong in it can name the file and the line. How a fault ends is its reader's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/text_lines.h"

namespace toollib {

class LineInput {
 public:
  LineInput() = default;
  explicit LineInput(std::string_view name, dos::Mode mode = dos::Mode::text)
      : name_(name), lines_(name, mode) {}

  /// Whether the file is open.
  explicit operator bool() const { return static_cast<bool>(lines_); }
  /// The name as it was given.
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::error_code error() const { return lines_.file().error(); }

  /// The file itself, for a reader that takes bytes from it too.
  dos::InputFile& file() { return lines_.file(); }

  /// The next line that is not skipped, as dos::TextLines has it. It is valid until the next read.
  std::optional<std::string_view> next(dos::Skip skip) { return lines_.next(skip); }

  /// The number of the line taken last, skipped lines included: 0 before the first.
  [[nodiscard]] std::uint64_t lineNumber() const { return lines_.lineNumber(); }

 private:
  std::string name_;
  dos::TextLines lines_;
};

}  // namespace toollib
