// One pass over the groups of an ASCII DXF file: pairs of lines, a code and then a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mshconv/run.h"
#include "platform/dos/input_file.h"

namespace mshconv {

/// The first pass counts and measures a drawing, and the second builds its model.
enum class Pass { first, second };

class GroupReader {
 public:
  GroupReader(const Run& run, std::string_view name, Pass pass);

  /// Steps to the next group that is no comment. False at the end of the file.
  bool get_group();

  [[nodiscard]] std::int32_t code() const { return code_; }
  [[nodiscard]] const std::string& value() const { return value_; }
  [[nodiscard]] std::uint64_t line() const { return line_; }
  [[nodiscard]] Pass pass() const { return pass_; }

  /// Ends the run for `text`, which stands at `line` inside the section or entity `place`.
  [[noreturn]] void syntaxError(std::string_view place, std::uint64_t line,
                                std::string_view text) const;

 private:
  /// The next line, valid until the one after it is read. The trace tells `role` at the file's end.
  std::optional<std::string_view> get_line(int role);
  std::string_view withoutHighBytes(std::string_view text);

  const Run& run_;
  std::string_view name_;
  Pass pass_;
  dos::InputFile file_;
  std::int32_t code_ = 0;
  std::string value_;
  std::uint64_t line_ = 0;
  bool afterReturn_ = false;
  std::size_t highBytes_ = 0;
  std::string filtered_;
};

}  // namespace mshconv
