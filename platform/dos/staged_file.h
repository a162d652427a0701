// An output that replaces what its name holds whole or not at all. The new bytes go to a file
// beside the old one, which takes the name only at commit. A run that ends without committing,
// by an error, an exception, exit() or a signal that can be caught, leaves the old file as it was
// and no new name; only SIGKILL or a crash may leave the staged file beside it.
//
// The name's links are followed to their end, and what stands there decides the way:
//  - nothing, or a regular file that a rename replaces without loss: the staged file is made in
//    that file's own directory, takes the old file's owner, group and mode, and is renamed over it;
//  - a regular file that a rename would change (one with other names, an owner or group that this
//    process may not give away, a directory where no name can be made, a sticky directory that
//    forbids the rename): the new bytes are staged beside it, or privately in $TMPDIR where no
//    name can be made beside, and copied over the old file at commit, into room reserved first;
//  - a device, a pipe or a socket: written to directly, as it cannot be replaced.
// Whatever could refuse the output (a directory, a permission, a name) shows when it is opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/descriptor.h"
#include "platform/dos/output_file.h"

namespace dos {

/// Why committing a group failed, and which member failed.
struct CommitFailure {
  std::size_t index = 0;
  std::error_code error;
};

class StagedFile;

/// Closes every file and puts them all in place, or none: the names change with the signals held,
/// and when one fails, those before it get their old files back. Every file is closed even when
/// an earlier one fails to.
[[nodiscard]] std::optional<CommitFailure> commitAll(std::span<StagedFile* const> files);

class StagedFile {
 public:
  StagedFile() = default;
  /// A waiter serves only a pipe or a device, which is written to directly.
  StagedFile(std::string_view name, Mode mode, Waiter* waiter = nullptr);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&& other) noexcept;
  /// Drops what was not committed.
  ~StagedFile();

  /// Whether the output opened; error() tells why not.
  explicit operator bool() const { return static_cast<bool>(file_); }
  [[nodiscard]] std::error_code error() const { return file_.error(); }

  /// Where the new bytes are written.
  OutputFile& file() { return file_; }

  /// Closes the file and puts it in place. After an error the name holds what it held, unless
  /// keptAt() names a file: then copying over the old file failed midway, and that file holds
  /// the new bytes.
  [[nodiscard]] std::error_code commit();

  /// Drops the new bytes; the name keeps what it held.
  void discard();

  /// Where the new bytes stay after a copy over the old file failed; empty otherwise.
  [[nodiscard]] const std::string& keptAt() const { return keptAt_; }

 private:
  friend struct Commit;
  friend std::optional<CommitFailure> commitAll(std::span<StagedFile* const> files);

  enum class Way { direct, rename, copy };

  /// Makes the staged file in `directory`, or fails with the reason.
  std::error_code stageIn(std::string_view directory, unsigned permissions);
  void forget();

  Way way_ = Way::direct;
  std::string target_;                   // where the links of the name end
  bool hadFile_ = false;                 // whether a regular file stood there at the open
  std::unique_ptr<std::string> staged_;  // null when nothing is staged; its text never moves
  void* cleanup_ = nullptr;  // the entry that removes the staged file when a signal ends the run
  Descriptor reader_;        // the staged bytes, for a copy over the old file
  std::string keptAt_;
  OutputFile file_;
};

/// The message for a failed commit: the file's name and the reason, and where the new bytes are
/// when they were kept.
std::string commitFailureLines(std::string_view name, const StagedFile& file,
                               std::error_code error);

}  // namespace dos
