// Text put aside in the system's temporary directory, to be read back once. The file is private
// and loses its name as soon as it is made, so it is gone however the process ends.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/descriptor.h"
#include "platform/dos/output_file.h"

namespace dos {

class TempFileStream final : public Output {
 public:
  /// Makes the file in $TMPDIR, or in /tmp. A failure shows in flush() and error().
  TempFileStream();

  void write(std::string_view text) override;
  bool flush() override;

  /// Writes all that the file holds to `target`, as text whose lines end as the target's do. A
  /// failure shows in flush() and error().
  void copyTo(Output& target);

  /// The name that the file had, for messages.
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] std::error_code error() const { return error_ ? error_ : writer_.error(); }

 private:
  std::string name_;
  Descriptor reader_;
  OutputFile writer_;
  std::error_code error_;
};

}  // namespace dos
