// A file that is written beside its name and takes that name only when told to. Several of them
// can thus all be finished before any old file is lost.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/output_file.h"

namespace dos {

class StagedFile {
 public:
  /// A link stays a link. A device or a pipe cannot be replaced, and is written to at once.
  StagedFile(std::string_view name, Mode mode, Waiter* waiter = nullptr);
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  /// Removes what was not committed.
  ~StagedFile();

  OutputFile& file() { return file_; }

  /// Closes the file, if it is still open, and puts it in place at once. An error means that the
  /// name still holds what it held.
  [[nodiscard]] std::error_code commit();

 private:
  std::string target_;
  std::string temporary_;  // empty when there is none
  OutputFile file_;
};

}  // namespace dos
