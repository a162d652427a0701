#include "platform/dos/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dos {
namespace {

constexpr std::size_t blockSize = 65536;

std::string_view temporaryDirectory() {
  const char* chosen = std::getenv("TMPDIR");
  return chosen && *chosen != '\0' ? chosen : "/tmp";
}

}  // namespace

TempFileStream::TempFileStream() : name_(format("%s/qrvXXXXXX", temporaryDirectory())) {
  Descriptor file(::mkostemp(name_.data(), O_CLOEXEC));
  if (file && ::unlink(name_.c_str()) == 0) {
    reader_ = Descriptor(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
  }
  if (!reader_) error_ = lastError();
  writer_ = OutputFile(std::move(file), Mode::binary);
}

void TempFileStream::write(std::string_view text) { writer_.write(text); }

bool TempFileStream::flush() { return writer_.flush() && !error_; }

void TempFileStream::copyTo(Output& target) {
  std::string block(blockSize, '\0');
  for (off_t position = 0; flush();) {
    const ssize_t count = ::pread(reader_.get(), block.data(), block.size(), position);
    if (count == 0) return;
    if (count > 0) {
      target.writeEnded({block.data(), static_cast<std::size_t>(count)});
      position += count;
    } else if (errno != EINTR) {
      error_ = lastError();
    }
  }
}

}  // namespace dos
