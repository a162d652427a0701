#include "platform/dos/staged_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace dos {

namespace fs = std::filesystem;

StagedFile::StagedFile(std::string_view name, Mode mode, Waiter* waiter)
    : target_(resolvedPath(name)) {
  if (hasDrive(name)) {
    file_ = OutputFile(name, mode);  // which fails
    return;
  }
  std::error_code ignored;
  const fs::file_status old = fs::status(target_, ignored);
  if (fs::exists(old) && !fs::is_regular_file(old)) {
    file_ = OutputFile(target_, mode, Disposition::create, waiter);
    return;
  }
  if (fs::exists(old)) {
    // Whoever may not write the file may not replace it either: try it as a write would.
    OutputFile probe(target_, mode, Disposition::update);
    if (!probe) {
      file_ = std::move(probe);
      return;
    }
  }
  const std::string temporary = format("%s.%d.tmp", target_, ::getpid());
  file_ = OutputFile(temporary, mode, Disposition::createNew);
  if (!file_) return;
  temporary_ = temporary;
  if (fs::exists(old)) fs::permissions(temporary_, old.permissions(), ignored);
}

StagedFile::~StagedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

std::error_code StagedFile::commit() {
  if (!file_.close()) return file_.error();
  if (temporary_.empty()) return {};
  // Exchanging the two names puts the new file in place at once, as a rename over the old one
  // does, but spares the write-out that some file systems start at such a rename. The old file
  // then has the staged name, and goes with it. Should it not go, the new file is still in place,
  // and the old stays under the staged name until the destructor tries again.
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) == 0) {
    if (::unlink(temporary_.c_str()) == 0) temporary_.clear();
    return {};
  }
  // No old file, or a file system that cannot exchange names.
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (!error) temporary_.clear();
  return error;
}

}  // namespace dos
