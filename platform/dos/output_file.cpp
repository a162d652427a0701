#include "platform/dos/output_file.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/dos/byte_words.h"
#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace dos {
namespace {

// The buffer goes out when it holds half its room, and a text is taken in parts that fit into
// the other half even with a CR before every LF.
constexpr std::size_t room = 65536;
constexpr std::size_t blockSize = room / 2;

int openFlags(Disposition disposition) {
  switch (disposition) {
    case Disposition::create:
      return O_CREAT | O_TRUNC;
    case Disposition::createNew:
      return O_CREAT | O_EXCL;
    case Disposition::append:
      return O_CREAT | O_APPEND;
    case Disposition::update:
      break;
  }
  return 0;
}

/// Copies `text` with a CR before every LF, eight bytes at a time: a block is copied as it is, and
/// where it holds an LF, CR LF goes in its place and the next block starts behind it.
char* widenLineEnds(char* out, std::string_view text) {
  const char* next = text.data();
  const char* const end = next + text.size();
  while (end - next >= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, next, sizeof word);
    std::memcpy(out, &word, sizeof word);
    const std::uint64_t flags = bytesEqual(word, '\n');
    if (flags == 0) {
      out += sizeof word;
      next += sizeof word;
      continue;
    }
    const auto first = static_cast<std::size_t>(std::endian::native == std::endian::little
                                                    ? std::countr_zero(flags) / 8
                                                    : std::countl_zero(flags) / 8);
    out[first] = '\r';
    out[first + 1] = '\n';
    out += first + 2;
    next += first + 1;
  }
  for (; next != end; ++next) {
    if (*next == '\n') *out++ = '\r';
    *out++ = *next;
  }
  return out;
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
}

OutputFile::OutputFile(Descriptor descriptor, Mode mode, Waiter* waiter)
    : descriptor_(std::move(descriptor)), mode_(mode), waiter_(waiter) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  // The file held so far goes to `other`, whose destructor finishes it.
  std::swap(descriptor_, other.descriptor_);
  std::swap(mode_, other.mode_);
  std::swap(waiter_, other.waiter_);
  std::swap(error_, other.error_);
  std::swap(buffer_, other.buffer_);
  std::swap(used_, other.used_);
  std::swap(position_, other.position_);
  return *this;
}

void OutputFile::write(std::string_view text) {
  if (mode_ == Mode::binary) return writeEnded(text);
  if (error_) return;
  // A long text goes out a block at a time, so that the buffer never holds much more than one.
  while (!text.empty() && !error_) {
    const std::string_view part = text.substr(0, blockSize / 2);
    text.remove_prefix(part.size());
    makeRoom(2 * part.size());
    used_ = static_cast<std::size_t>(widenLineEnds(buffer_.data() + used_, part) - buffer_.data());
    if (used_ >= blockSize) flush();
  }
}

void OutputFile::writeEnded(std::string_view text) {
  if (error_) return;
  if (text.size() >= blockSize && !waiter_) {
    // A whole block of the caller's needs no copy, even behind a few bytes that wait.
    if (flush()) send(text);
    return;
  }
  while (!text.empty() && !error_) {
    const std::string_view part = text.substr(0, blockSize);
    text.remove_prefix(part.size());
    makeRoom(part.size());
    std::memcpy(buffer_.data() + used_, part.data(), part.size());
    used_ += part.size();
    if (used_ >= blockSize) flush();
  }
}

void OutputFile::makeRoom(std::size_t size) {
  // A stream that only ever writes a line keeps a small buffer.
  if (buffer_.size() < used_ + size)
    buffer_.resize(std::min(std::max(used_ + size, 2 * buffer_.size()), room));
}

void OutputFile::send(std::string_view text) {
  while (!text.empty() && !error_) {
    const ssize_t count = ::write(descriptor_.get(), text.data(), text.size());
    if (count >= 0) {
      text.remove_prefix(static_cast<std::size_t>(count));
      position_ += static_cast<std::uint64_t>(count);
    } else if (errno == EAGAIN && waiter_) {
      // The wait may throw; what has gone must not go twice.
      const std::size_t left = text.size();
      std::memmove(buffer_.data(), text.data(), left);
      used_ = left;
      waiter_->await(descriptor_.get(), POLLOUT);
      text = {buffer_.data(), left};
    } else if (errno != EINTR) {
      error_ = lastError();
    }
  }
}

bool OutputFile::flush() {
  send({buffer_.data(), used_});
  used_ = 0;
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

OutputFile::~OutputFile() {
  waiter_ = nullptr;
  OutputFile::flush();
}

bool OutputFile::close() {
  flush();
  if (!descriptor_.close() && !error_) error_ = lastError();
  buffer_ = std::string();  // a closed file may wait a while to be put in place
  return !error_;
}

}  // namespace dos
