#include "platform/dos/staged_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/signal_block.h"

namespace dos {
namespace {

// ---- Removing staged files however the run ends ----
//
// Every staged file has an entry in a list that a signal handler and an exit handler walk. The
// list only grows, and an entry is reused once it is free, so that the handlers never meet memory
// that is going away.

struct Cleanup {
  std::atomic<const char*> path{nullptr};
  std::atomic<pid_t> owner{0};  // a forked child leaves its parent's files alone
  Cleanup* next = nullptr;
};

std::atomic<Cleanup*> cleanups{nullptr};

void removeStaged() {
  const pid_t self = ::getpid();
  for (Cleanup* entry = cleanups.load(); entry != nullptr; entry = entry->next) {
    const char* path = entry->path.load();
    if (path != nullptr && entry->owner.load() == self) ::unlink(path);
  }
}

extern "C" void removeStagedAndEnd(int number) {
  removeStaged();
  // The handler was reset as it was called, and the signal is blocked until it returns: then
  // it ends the process as it would have.
  ::raise(number);
}

void watchForTheEnd() {
  static const bool watching = [] {
    sigset_t ending;
    ::sigemptyset(&ending);
    for (const int number : endingSignals()) ::sigaddset(&ending, number);
    for (const int number : endingSignals()) {
      // A program that handles or ignores a signal itself keeps it so.
      struct sigaction old {};
      if (::sigaction(number, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
      struct sigaction action {};
      action.sa_handler = removeStagedAndEnd;
      action.sa_mask = ending;
      action.sa_flags = SA_RESETHAND;
      ::sigaction(number, &action, nullptr);
    }
    std::atexit(removeStaged);
    return true;
  }();
  static_cast<void>(watching);
}

Cleanup* watch(const char* path) {
  watchForTheEnd();
  for (Cleanup* entry = cleanups.load(); entry != nullptr; entry = entry->next) {
    const char* free = nullptr;
    if (entry->path.load() == nullptr && entry->path.compare_exchange_strong(free, path)) {
      entry->owner = ::getpid();
      return entry;
    }
  }
  auto* entry = new Cleanup;  // never freed: a handler may be walking the list
  entry->owner = ::getpid();
  entry->path = path;
  entry->next = cleanups.load();
  while (!cleanups.compare_exchange_weak(entry->next, entry)) {
  }
  return entry;
}

void unwatch(void* entry) {
  if (entry != nullptr) static_cast<Cleanup*>(entry)->path = nullptr;
}

// ---- Names ----

/// A name in a directory, as the system reads it: only a leading '/' starts from the root.
std::string inDirectory(std::string_view directory, std::string_view name) {
  if (name.starts_with('/') || directory.empty()) return std::string(name);
  std::string path(directory);
  if (!path.ends_with('/')) path += '/';
  return path.append(name);
}

/// The name from the root, as the working directory places it. Without one, the name as it is.
std::string absolute(std::string_view path) {
  if (path.empty() || path.starts_with('/')) return std::string(path);
  std::string directory(PATH_MAX, '\0');
  if (::getcwd(directory.data(), directory.size()) == nullptr) return std::string(path);
  directory.resize(std::char_traits<char>::length(directory.data()));
  return inDirectory(directory, path);
}

/// The directory that holds a name from the root. A name that ends in '/' names an empty name in
/// the directory before it.
std::string directoryOf(const std::string& path) {
  const std::size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return path;
  if (end + 1 < path.size()) return path.substr(0, end + 1);
  const std::size_t slash = path.rfind('/', end);
  if (slash == std::string::npos) return {};
  const std::size_t last = path.find_last_not_of('/', slash);
  return last == std::string::npos ? "/" : path.substr(0, last + 1);
}

/// The path that the name's links lead to, even when nothing stands there.
std::string linkEnd(std::string_view name) {
  std::string path = absolute(name);
  constexpr int maxLinks = 40;
  for (int link = 0; link < maxLinks; ++link) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<std::size_t>(length) >= target.size()) break;
    target.resize(static_cast<std::size_t>(length));
    path = inDirectory(directoryOf(path), target);
  }
  return path;
}

std::string temporaryDirectory() {
  const char* directory = std::getenv("TMPDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/tmp";
}

/// Whether a sticky directory would refuse to let the file be renamed over.
bool stickyForbids(const std::string& directory, const struct stat& file) {
  struct stat place {};
  if (::stat(directory.c_str(), &place) != 0 || (place.st_mode & S_ISVTX) == 0) return false;
  const uid_t self = ::geteuid();
  return self != 0 && self != file.st_uid && self != place.st_uid;
}

std::error_code reason(std::errc code) { return std::make_error_code(code); }

bool unsupported(int error) { return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP; }

}  // namespace

// ---- Opening ----

StagedFile::StagedFile(std::string_view name, Mode mode, Waiter* waiter) {
  if (hasDrive(name)) {
    // No drive is mapped, and a name such as "x:out" must not become a file in this directory.
    file_ = OutputFile(reason(std::errc::no_such_file_or_directory));
    return;
  }
  target_ = linkEnd(nativePath(name));
  struct stat old {};
  if (::lstat(target_.c_str(), &old) != 0) {
    if (errno != ENOENT) {
      file_ = OutputFile(lastError());
      return;
    }
    if (pathBase(target_).size() > NAME_MAX) {
      file_ = OutputFile(reason(std::errc::filename_too_long));
      return;
    }
    way_ = Way::rename;
    if (const std::error_code error = stageIn(directoryOf(target_), 0666)) {
      file_ = OutputFile(error);
      return;
    }
  } else if (S_ISDIR(old.st_mode)) {
    file_ = OutputFile(reason(std::errc::is_a_directory));
    return;
  } else if (S_ISLNK(old.st_mode)) {
    file_ = OutputFile(reason(std::errc::too_many_symbolic_link_levels));
    return;
  } else if (!S_ISREG(old.st_mode)) {
    file_ = OutputFile(target_, mode, Disposition::create, waiter);
    return;
  } else {
    // Whoever may not write the file may not replace it either: try it as a write would.
    const Descriptor probe(::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (!probe) {
      file_ = OutputFile(lastError());
      return;
    }
    hadFile_ = true;
    const std::string directory = directoryOf(target_);
    way_ = old.st_nlink > 1 || stickyForbids(directory, old) ? Way::copy : Way::rename;
    std::error_code error = stageIn(directory, 0600);
    if (error == reason(std::errc::permission_denied) ||
        error == reason(std::errc::operation_not_permitted) ||
        error == reason(std::errc::read_only_file_system)) {
      way_ = Way::copy;
      error = stageIn(temporaryDirectory(), 0600);
    }
    if (error) {
      file_ = OutputFile(error);
      return;
    }
    const int staged = reader_.get();
    if (way_ == Way::rename && (::fchown(staged, old.st_uid, old.st_gid) != 0 ||
                                ::fchmod(staged, old.st_mode & 07777) != 0)) {
      way_ = Way::copy;  // a rename would lose the owner, the group or the mode
    }
  }
  file_ = OutputFile(Descriptor(::fcntl(reader_.get(), F_DUPFD_CLOEXEC, 0)), mode);
  if (way_ == Way::rename) reader_ = Descriptor();
}

std::error_code StagedFile::stageIn(std::string_view directory, unsigned permissions) {
  const std::string base(pathBase(target_));
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    // The staged name fits wherever the name does.
    const std::string tail =
        attempt == 0 ? format(".%d.tmp", ::getpid()) : format(".%d-%u.tmp", ::getpid(), attempt);
    const std::string stem = base.substr(0, std::min(base.size(), NAME_MAX - tail.size()));
    auto path = std::make_unique<std::string>(joinPath(directory, stem + tail));
    const SignalBlock block;  // a file made is a file that the handlers know of
    Descriptor file(::open(path->c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC,
                           static_cast<mode_t>(permissions)));
    if (!file) {
      if (errno == EEXIST) continue;
      return lastError();
    }
    cleanup_ = watch(path->c_str());
    staged_ = std::move(path);
    reader_ = std::move(file);
    return {};
  }
  return reason(std::errc::file_exists);
}

StagedFile::StagedFile(StagedFile&& other) noexcept { *this = std::move(other); }

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
  std::swap(way_, other.way_);
  std::swap(target_, other.target_);
  std::swap(hadFile_, other.hadFile_);
  std::swap(staged_, other.staged_);
  std::swap(cleanup_, other.cleanup_);
  std::swap(reader_, other.reader_);
  std::swap(keptAt_, other.keptAt_);
  std::swap(file_, other.file_);
  return *this;
}

StagedFile::~StagedFile() { discard(); }

void StagedFile::discard() {
  if (!staged_) return;
  file_ = OutputFile();  // the staged bytes go unflushed
  ::unlink(staged_->c_str());
  forget();
}

void StagedFile::forget() {
  unwatch(std::exchange(cleanup_, nullptr));
  staged_.reset();
  reader_ = Descriptor();
}

std::error_code StagedFile::commit() {
  StagedFile* const self = this;
  const auto failure = commitAll(std::span(&self, 1));
  return failure ? failure->error : std::error_code();
}

// ---- Committing ----

struct Commit {
  /// Renames the staged file over the old one. An old file is exchanged with it, so that it can
  /// come back; `exchanged` tells.
  static std::error_code place(StagedFile& file, bool& exchanged) {
    const char* staged = file.staged_->c_str();
    const char* target = file.target_.c_str();
    exchanged = false;
    if (file.hadFile_) {
      if (::renameat2(AT_FDCWD, staged, AT_FDCWD, target, RENAME_EXCHANGE) == 0) {
        // Only a file of the kind that stood there at the open is replaced.
        struct stat displaced {};
        if (::lstat(staged, &displaced) == 0 && !S_ISREG(displaced.st_mode)) {
          ::renameat2(AT_FDCWD, staged, AT_FDCWD, target, RENAME_EXCHANGE);
          return reason(S_ISDIR(displaced.st_mode) ? std::errc::is_a_directory
                                                   : std::errc::file_exists);
        }
        exchanged = true;
        return {};
      }
      if (unsupported(errno)) {
        struct stat current {};
        if (::lstat(target, &current) == 0 && !S_ISREG(current.st_mode)) {
          return reason(S_ISDIR(current.st_mode) ? std::errc::is_a_directory
                                                 : std::errc::file_exists);
        }
        return ::rename(staged, target) == 0 ? std::error_code() : lastError();
      }
      if (errno != ENOENT) return lastError();
    }
    // Where nothing stood, nothing is replaced.
    if (::renameat2(AT_FDCWD, staged, AT_FDCWD, target, RENAME_NOREPLACE) == 0) return {};
    if (!unsupported(errno)) return lastError();
    if (::link(staged, target) != 0) return lastError();
    ::unlink(staged);
    return {};
  }

  /// Puts a placed file back under its staged name, and the old file back under its own.
  static void undo(StagedFile& file, bool exchanged) {
    const char* staged = file.staged_->c_str();
    const char* target = file.target_.c_str();
    if (exchanged) {
      ::renameat2(AT_FDCWD, staged, AT_FDCWD, target, RENAME_EXCHANGE);
    } else {
      ::renameat2(AT_FDCWD, target, AT_FDCWD, staged, RENAME_NOREPLACE);
    }
  }

  /// Writes the staged bytes over the old file, which keeps its names, owner and mode. The room
  /// is reserved first, so that a full disk leaves the old file whole; a failure after the first
  /// write keeps the staged file for the user.
  static std::error_code copyOver(StagedFile& file) {
    Descriptor out(::open(file.target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    if (!out) return lastError();
    struct stat status {};
    if (::fstat(out.get(), &status) != 0) return lastError();
    if (!S_ISREG(status.st_mode)) return reason(std::errc::file_exists);
    struct stat staged {};
    if (::fstat(file.reader_.get(), &staged) != 0) return lastError();
    const off_t length = staged.st_size;
    if (length > 0 && ::fallocate(out.get(), FALLOC_FL_KEEP_SIZE, 0, length) != 0 &&
        !unsupported(errno)) {
      return lastError();
    }
    std::error_code error;
    std::vector<char> buffer(std::size_t{1} << 18);
    for (off_t at = 0; at < length && !error;) {
      const ssize_t count = ::pread(file.reader_.get(), buffer.data(), buffer.size(), at);
      if (count <= 0) {
        if (count < 0 && errno == EINTR) continue;
        error = count < 0 ? lastError() : reason(std::errc::io_error);
        break;
      }
      for (ssize_t done = 0; done < count && !error;) {
        const ssize_t wrote = ::pwrite(out.get(), buffer.data() + done,
                                       static_cast<std::size_t>(count - done), at + done);
        if (wrote >= 0) {
          done += wrote;
        } else if (errno != EINTR) {
          error = lastError();
        }
      }
      at += count;
    }
    if (!error && ::ftruncate(out.get(), length) != 0) error = lastError();
    if (!out.close() && !error) error = lastError();
    if (error) {
      file.keptAt_ = *file.staged_;
      file.forget();
    }
    return error;
  }
};

std::optional<CommitFailure> commitAll(std::span<StagedFile* const> files) {
  std::optional<CommitFailure> failure;
  for (std::size_t index = 0; index < files.size(); ++index) {
    if (!files[index]->file_.close() && !failure) failure = {index, files[index]->file_.error()};
  }
  if (failure) return failure;

  const SignalBlock block;
  struct Placed {
    StagedFile* file;
    bool exchanged;
  };
  std::vector<Placed> placed;
  const auto undoAll = [&] {
    for (std::size_t step = placed.size(); step-- > 0;) {
      Commit::undo(*placed[step].file, placed[step].exchanged);
    }
  };
  for (std::size_t index = 0; index < files.size(); ++index) {
    StagedFile& file = *files[index];
    if (file.way_ != StagedFile::Way::rename || !file.staged_) continue;
    bool exchanged = false;
    if (const std::error_code error = Commit::place(file, exchanged)) {
      undoAll();
      return CommitFailure{index, error};
    }
    placed.push_back({&file, exchanged});
  }
  for (std::size_t index = 0; index < files.size(); ++index) {
    StagedFile& file = *files[index];
    if (file.way_ != StagedFile::Way::copy || !file.staged_) continue;
    if (const std::error_code error = Commit::copyOver(file)) {
      undoAll();
      return CommitFailure{index, error};
    }
  }
  for (StagedFile* file : files) {
    if (!file->staged_) continue;
    // What the staged name holds now is the old file, or bytes that were copied over it.
    const bool holdsSomething =
        file->way_ == StagedFile::Way::copy || std::ranges::any_of(placed, [&](const Placed& step) {
          return step.file == file && step.exchanged;
        });
    if (holdsSomething) ::unlink(file->staged_->c_str());
    file->forget();
  }
  return std::nullopt;
}

std::string commitFailureLines(std::string_view name, const StagedFile& file,
                               std::error_code error) {
  std::string lines = failureLine(name, error);
  if (!file.keptAt().empty()) {
    lines += format("%s: the new contents are kept in %s\n", name, file.keptAt());
  }
  return lines;
}

}  // namespace dos
