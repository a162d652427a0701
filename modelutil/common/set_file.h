// One file of a model set, as mshcad and mshjoin read it: line by line as every model tool does,
// and a fault gives up this input but not the run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "mshformat/ply_lines.h"
#include "mshformat/version.h"
#include "toollib/line_input.h"

namespace modelutil {

/// Thrown to give up on an input, with the lines to show for it.
struct InputFailure {
  std::string message;
};

/// Whether the line is a vertex or a normal that single precision holds, as needVector() reads it.
/// A line in the form that the kit writes is judged without working out its numbers.
bool isStorableVectorLine(std::string_view line);

class SetFile {
 public:
  explicit SetFile(std::string_view path) : lines_(path) {}

  /// Whether the file is open.
  explicit operator bool() const { return static_cast<bool>(lines_); }
  [[nodiscard]] std::error_code error() const { return lines_.error(); }
  [[nodiscard]] const std::string& path() const { return lines_.name(); }

  /// Reads the first line, which must be the kind's version line with a known version.
  std::int32_t needVersion(mshformat::FileKind kind);

  /// The next line. It is valid until the next read.
  std::optional<std::string_view> next();

  /// As next(), but the end of the file is a failure.
  std::string_view need();

  /// Whether the model is in the old form, which its MAT file decides for all its files.
  [[nodiscard]] bool isOldForm() const { return oldForm_; }
  void setOldForm(bool oldForm) { oldForm_ = oldForm; }

  /// Passes over lines of blanks, and comments after blanks, too, as no linker reads this file.
  void passIndented() { passesIndented_ = true; }

  mshformat::PlyCounts needPlyCounts();

  /// Reads a vertex or a normal.
  std::array<double, 3> needVector();

  /// As needVector(), for a caller that copies the line: one in the kit's own form is appended
  /// without its leading blank, any other as its three numbers between single blanks.
  void appendVectorLine(std::string& lines);

  /// Reads a polygon, and puts its corners into the current form.
  mshformat::PolygonLine needPolygon(std::int32_t vertexCount);

  /// The line that was read last.
  [[nodiscard]] std::string_view line() const { return line_; }

  [[noreturn]] void fail(std::string_view reason) const;

 private:
  toollib::LineInput lines_;
  std::string_view line_;
  bool oldForm_ = false;
  bool passesIndented_ = false;
};

}  // namespace modelutil
