/*
 * Keeps a descriptor's bytes in one growable buffer, from which single bytes, blocks and lines are
 * cut. The unread bytes lie between next_ and end_, and bufferPosition_ is where the buffer begins
 * in the file. A method that runs short calls fill(), which may move or reallocate the buffer, so
 * views given out earlier end there. CR LF pairs stay in the buffer and are folded only as they
 * are taken, which keeps positions in disk bytes.
 */
#include "platform/dos/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/dos/file_system.h"

namespace dos {
namespace {

constexpr std::size_t blockSize = 65536;

}  // namespace

InputFile::InputFile(std::string_view name, Mode mode, Waiter* waiter)
    : descriptor_(::open(lookUp(name).c_str(),
                         O_RDONLY | O_CLOEXEC | O_NOCTTY | (waiter ? O_NONBLOCK : 0))),
      mode_(mode),
      waiter_(waiter) {
  struct stat status {};
  if (!descriptor_ || ::fstat(descriptor_.get(), &status) != 0) {
    error_ = lastError();
  } else if (S_ISDIR(status.st_mode)) {
    error_ = std::make_error_code(std::errc::is_a_directory);
  }
  // Closing makes the object test false, while error_ keeps the reason.
  if (error_) {
    descriptor_.close();
    return;
  }
  regular_ = S_ISREG(status.st_mode);
  size_ = static_cast<std::uint64_t>(status.st_size);
  buffer_.resize(blockSize);
}

InputFile InputFile::standardInput(Mode mode) {
  InputFile file;
  // The duplicate gets number 3 or higher, so closing this file leaves descriptor 0 open.
  file.descriptor_ = Descriptor(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  if (!file.descriptor_) file.error_ = lastError();
  file.mode_ = mode;
  file.buffer_.resize(blockSize);
  return file;
}

bool InputFile::fill() {
  if (!descriptor_ || error_) return false;
  // With next_ at 100 and end_ at 300, the 200 unread bytes move to the front, bufferPosition_
  // grows by 100 and end_ becomes 200.
  if (next_ != 0) {
    std::copy(buffer_.data() + next_, buffer_.data() + end_, buffer_.data());
    bufferPosition_ += next_;
    end_ -= std::exchange(next_, 0);
  }
  // Still full means that nothing was taken, so only a larger buffer lets a long line or peek go
  // on.
  if (end_ == buffer_.size()) buffer_.resize(end_ * 2);

  ssize_t count = 0;
  do {
    awaitData();
    count = ::read(descriptor_.get(), buffer_.data() + end_, buffer_.size() - end_);
  } while (count < 0 && (errno == EINTR || (errno == EAGAIN && waiter_)));
  if (count < 0) error_ = lastError();
  if (count <= 0) return false;
  end_ += static_cast<std::size_t>(count);
  return true;
}

void InputFile::awaitData() {
  if (!waiter_ || regular_) return;
  // A pipe that no writer has opened yet reads as ended; it reports a hang-up only once one has
  // been and gone.
  for (pollfd ready{descriptor_.get(), POLLIN}; ::poll(&ready, 1, 0) == 0;) {
    waiter_->await(ready.fd, ready.events);
  }
}

std::optional<std::uint8_t> InputFile::getSlowly() {
  if (next_ == end_ && !fill()) return std::nullopt;
  if (mode_ == Mode::text) {
    // A CR that is the last byte buffered needs the next one to show whether LF follows. Without
    // an LF it is returned itself.
    if (unread() == "\r") fill();
    if (unread().starts_with("\r\n")) ++next_;
  }
  return static_cast<std::uint8_t>(buffer_[next_++]);
}

std::string_view InputFile::peek(std::size_t count) {
  while (end_ - next_ < count && fill()) continue;
  return unread().substr(0, count);
}

std::size_t InputFile::read(ByteSpan bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && (next_ < end_ || fill())) {
    if (mode_ == Mode::text) {
      // The loop's condition has made sure of an unread byte, so get() has one to give.
      bytes[done++] = *get();
      continue;
    }
    const ByteView part = asBytes(unread().substr(0, bytes.size() - done));
    std::copy(part.begin(), part.end(), &bytes[done]);
    next_ += part.size();
    done += part.size();
  }
  return done;
}

Bytes InputFile::readAll() {
  Bytes bytes;
  std::size_t length = 0;
  do {
    // The room goes 65536, 131072, 262144 and so on, until a read leaves some of it unfilled.
    bytes.resize(length + std::max(length, blockSize));
    length += read(ByteSpan(bytes).subspan(length));
  } while (length == bytes.size());
  bytes.resize(length);
  return bytes;
}

std::optional<Line> InputFile::readLineSlowly(LineEnds ends) {
  // The length counts from next_, so it still holds after fill() has moved the bytes, and each
  // round searches only behind it.
  std::size_t length = lineLength(unread(), ends);
  // Only an end that is the buffer's last byte, or none, needs more: a return may be the first half
  // of a pair.
  while (length + 1 >= end_ - next_ &&
         (length == end_ - next_ || buffer_[next_ + length] == '\r') && fill()) {
    length += lineLength(unread().substr(length), ends);
  }
  if (next_ == end_) return std::nullopt;
  if (length < end_ - next_) return takeLine(length);
  const std::string_view text = unread();
  next_ = end_;
  return Line{text, 0};
}

Line InputFile::takeLine(std::size_t length) {
  const std::string_view text = unread();
  Line line{text.substr(0, length), text[length]};
  next_ += length + 1;
  if (mode_ == Mode::text) {
    if (line.end == '\r' && length + 1 < text.size() && text[length + 1] == '\n') {
      line.end = '\n';
      ++next_;
    } else if (line.text.ends_with('\r')) {
      line.text.remove_suffix(1);
    }
  }
  return line;
}

bool InputFile::seek(std::uint64_t position) {
  // A target within the buffer, its end included, needs no system call, even when it lies among
  // bytes already taken.
  if (position >= bufferPosition_ && position - bufferPosition_ <= end_) {
    next_ = position - bufferPosition_;
    return true;
  }
  if (::lseek(descriptor_.get(), static_cast<off_t>(position), SEEK_SET) < 0) {
    error_ = lastError();
    return false;
  }
  bufferPosition_ = position;
  next_ = end_ = 0;
  return true;
}

}  // namespace dos
