// One input file on its way to being rewritten: its lines are handed out one by one, and the new
// text grows beside them, with every comment in its old place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mshformat/version.h"
#include "platform/dos/line_writer.h"
#include "platform/dos/output_file.h"
#include "toollib/file_rec.h"

namespace mshtrans {

/// A run of lines that a new text leaves out, to be written only with the file.
struct LaterLines {
  std::size_t at;  ///< Where in the text they go.
  std::size_t count;
};

class Source {
 public:
  Source(toollib::Context& context, std::string_view path);

  /// The next line that is no comment, or none at the end of the file.
  std::optional<std::string_view> next();

  /// As next(), but the end of the file ends the run.
  std::string_view need();

  /// Reads the version line's number, known or not.
  std::int32_t needVersion(mshformat::FileKind kind, int syntaxCode);

  /// Ends the run unless `version`, from the current line, is a known one.
  void checkVersion(std::int32_t version, std::string_view name, int code) const;

  /// Ends the run over the current line. `remark` stands in place of the file's name.
  [[noreturn]] void syntaxError(int code, std::optional<std::string_view> remark = {}) const;

  [[nodiscard]] std::uint64_t lineNumber() const { return file_->line(); }
  /// The line that was read last.
  [[nodiscard]] std::string_view line() const { return line_; }

  /// Makes room for a new text as long as the file, which the new text mostly is, with room to
  /// spare for line ends that grow. Pages that are never touched cost nothing.
  void reserveText() { text_.reserve(file_->in().size() + file_->in().size() / 4); }

  /// These four add one line to the new text. Its lines end as a text file's do on the disk, so
  /// that it goes out without a search for line ends.
  void copy() { put(line_); }
  void put(std::string_view line) {
    text_.append(line);
    dos::endLine(text_);
  }
  template <typename... Args>
  void print(std::string_view pattern, const Args&... args) {
    dos::appendFormat(text_, pattern, args...);
    dos::endLine(text_);
  }
  /// The line that `write` writes into room for `most` bytes, as dos::appendInPlace has it.
  template <typename Write>
  void putWritten(std::size_t most, Write write) {
    dos::appendInPlace(text_, most, write);
    dos::endLine(text_);
  }

  /// Leaves out a line, to be written with the file.
  void putLater() {
    if (later_.empty() || later_.back().at != text_.size()) return startLater();
    ++later_.back().count;
  }

  void copyRest();
  std::string takeText() { return std::move(text_); }
  std::vector<LaterLines> takeLater() { return std::move(later_); }

 private:
  /// Begins a run of lines left out, after text that the last one did not have.
  void startLater();

  toollib::FilePtr file_;
  std::string_view line_;
  std::string text_;
  std::vector<LaterLines> later_;
};

}  // namespace mshtrans
