// A buffered file to write to. The first failure sticks and stops all later writing, so a caller
// may write freely and check once, at close().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/dos/byte_order.h"
#include "platform/dos/descriptor.h"
#include "platform/dos/mode.h"
#include "platform/dos/output.h"
#include "platform/dos/waiter.h"

namespace dos {

/// How the lines of a file opened as text end on the disk.
inline constexpr std::string_view textLineEnd = "\r\n";

enum class Disposition {
  /// Make the file, or empty it. Programs replace a regular file through StagedFile, which uses
  /// this only for a device or a pipe.
  create,
  createNew,  ///< Make the file; fail if the name is taken.
  append,     ///< Make the file, or write behind what it holds.
  update,     ///< Write over parts of an existing file, which is found as an input is.
};

class OutputFile final : public Output {
 public:
  OutputFile() = default;
  /// With a waiter, neither the open nor a write blocks: a pipe that has no reader yet, or no room,
  /// is waited for through it.
  OutputFile(std::string_view name, Mode mode, Disposition disposition = Disposition::create,
             Waiter* waiter = nullptr);
  /// A descriptor opened without O_NONBLOCK never needs the waiter.
  OutputFile(Descriptor descriptor, Mode mode, Waiter* waiter = nullptr);
  /// A file that could not be opened, for the reason given.
  explicit OutputFile(std::error_code error) : error_(error) {}
  OutputFile(OutputFile&& other) noexcept { *this = std::move(other); }
  OutputFile& operator=(OutputFile&& other) noexcept;

  /// Writes out what is left but can tell nobody of a failure, nor wait: that is for runs that
  /// have failed already. Every other path calls close().
  ~OutputFile() override;

  /// Whether the file is open.
  explicit operator bool() const { return static_cast<bool>(descriptor_); }

  /// Why the open, or the first write, seek or close, failed.
  [[nodiscard]] std::error_code error() const { return error_; }

  void write(std::string_view text) override;
  void write(ByteView bytes) { write(asText(bytes)); }
  [[nodiscard]] std::string_view lineEnd() const override {
    return mode_ == Mode::text ? textLineEnd : "\n";
  }
  void writeEnded(std::string_view text) override;
  bool flush() override;

  bool seek(std::uint64_t position);

  /// Where the next byte goes; after a failure, where the first lost byte would have gone.
  /// A file opened to append counts from its old end.
  [[nodiscard]] std::uint64_t tell() const { return position_ + used_; }

  /// True when the file opened and everything written has reached it.
  [[nodiscard]] bool close();

 private:
  void makeRoom(std::size_t size);
  /// Writes the text out now, waiting when the file asks for it.
  void send(std::string_view text);

  Descriptor descriptor_;
  Mode mode_ = Mode::binary;
  Waiter* waiter_ = nullptr;
  std::error_code error_;
  std::string buffer_;          // its size is its room, which grows as it is needed
  std::size_t used_ = 0;        // of the buffer
  std::uint64_t position_ = 0;  // of the buffer's first byte in the file
};

}  // namespace dos
