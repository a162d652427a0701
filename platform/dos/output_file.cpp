#include "platform/dos/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace dos {
namespace {

constexpr std::size_t blockSize = 65536;

int openFlags(Disposition disposition) {
  switch (disposition) {
    case Disposition::create:
      return O_CREAT | O_TRUNC;
    case Disposition::createLate:
      return O_CREAT;
    case Disposition::createNew:
      return O_CREAT | O_EXCL;
    case Disposition::append:
      return O_CREAT | O_APPEND;
    case Disposition::update:
      break;
  }
  return 0;
}

/// Devices and pipes have no length, and cannot be cut.
bool hasContents(const Descriptor& file) {
  struct stat status {};
  return ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size != 0;
}

}  // namespace

OutputFile::OutputFile(std::string_view name, Mode mode, Disposition disposition, Waiter* waiter)
    : mode_(mode), waiter_(waiter) {
  if (hasDrive(name)) {
    // No drive is mapped, and a name such as "x:out" must not become a file in this directory.
    error_ = std::make_error_code(std::errc::no_such_file_or_directory);
    return;
  }
  const std::string path = disposition == Disposition::update ? lookUp(name) : nativePath(name);
  const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | openFlags(disposition);
  int number = -1;
  // A pipe refuses a writer that would not block while it has no reader.
  while ((number = ::open(path.c_str(), flags | (waiter ? O_NONBLOCK : 0), 0666)) < 0 &&
         errno == ENXIO && waiter) {
    waiter->await(-1, 0);
  }
  if (number < 0) error_ = lastError();
  descriptor_ = Descriptor(number);
  holdsOldContents_ = disposition == Disposition::createLate && hasContents(descriptor_);
}

OutputFile::OutputFile(Descriptor descriptor, Mode mode)
    : descriptor_(std::move(descriptor)), mode_(mode) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  // The file held so far goes to `other`, whose destructor finishes it.
  std::swap(descriptor_, other.descriptor_);
  std::swap(mode_, other.mode_);
  std::swap(waiter_, other.waiter_);
  std::swap(holdsOldContents_, other.holdsOldContents_);
  std::swap(error_, other.error_);
  std::swap(buffer_, other.buffer_);
  std::swap(position_, other.position_);
  return *this;
}

void OutputFile::dropOldContents() {
  if (std::exchange(holdsOldContents_, false) && ::ftruncate(descriptor_.get(), 0) != 0) {
    error_ = lastError();
  }
}

void OutputFile::write(std::string_view text) {
  dropOldContents();
  if (error_) return;
  // A long text goes out a block at a time, so that the buffer never holds much more than one.
  while (!text.empty()) {
    const std::string_view part = text.substr(0, blockSize);
    text.remove_prefix(part.size());
    if (mode_ == Mode::text) {
      const std::size_t start = buffer_.size();
      buffer_.resize(start + part.size() +
                     static_cast<std::size_t>(std::ranges::count(part, '\n')));
      char* out = buffer_.data() + start;
      const char* next = part.data();
      const char* const end = next + part.size();
      while (const auto* feed = static_cast<const char*>(std::memchr(next, '\n', end - next))) {
        out = std::copy(next, feed, out);
        *out++ = '\r';
        *out++ = '\n';
        next = feed + 1;
      }
      std::copy(next, end, out);
    } else {
      buffer_ += part;
    }
    if (buffer_.size() >= blockSize) flush();
  }
}

bool OutputFile::flush() {
  for (std::string_view rest = buffer_; !rest.empty() && !error_;) {
    const ssize_t count = ::write(descriptor_.get(), rest.data(), rest.size());
    if (count >= 0) {
      rest.remove_prefix(static_cast<std::size_t>(count));
      position_ += static_cast<std::uint64_t>(count);
    } else if (errno == EAGAIN && waiter_) {
      // The wait may throw; what has gone must not go twice.
      buffer_.erase(0, buffer_.size() - rest.size());
      rest = buffer_;
      waiter_->await(descriptor_.get(), POLLOUT);
    } else if (errno != EINTR) {
      error_ = lastError();
    }
  }
  buffer_.clear();
  return !error_;
}

bool OutputFile::seek(std::uint64_t position) {
  if (!flush()) return false;
  if (::lseek(descriptor_.get(), static_cast<off_t>(position), SEEK_SET) < 0) {
    error_ = lastError();
    return false;
  }
  position_ = position;
  return true;
}

bool OutputFile::close() {
  dropOldContents();
  flush();
  if (!descriptor_.close() && !error_) error_ = lastError();
  return !error_;
}

}  // namespace dos
