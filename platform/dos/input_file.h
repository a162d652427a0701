// A buffered file to read from, by byte, block or line.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/dos/byte_order.h"
#include "platform/dos/byte_words.h"
#include "platform/dos/descriptor.h"
#include "platform/dos/mode.h"
#include "platform/dos/waiter.h"

namespace dos {

struct Line {
  std::string_view text;  ///< Without its end; valid until the next read from the file.
  char end;               ///< '\n', '\r', or 0 for a last line that has none.
};

enum class LineEnds { lineFeed, lineFeedOrReturn };

/// The length of the text's first line, or its size when no end is in sight. The search takes
/// sixteen bytes at a time where the machine compares as many at once, then eight, for both ends at
/// once.
inline std::size_t lineLength(std::string_view text, LineEnds ends) {
  const bool returnEnds = ends == LineEnds::lineFeedOrReturn;
  std::size_t at = 0;
#if defined(__SSE2__)
  const __m128i feeds = _mm_set1_epi8('\n');
  const __m128i returns = _mm_set1_epi8(returnEnds ? '\r' : '\n');
  for (; at + sizeof(__m128i) <= text.size(); at += sizeof(__m128i)) {
    __m128i block;
    std::memcpy(&block, text.data() + at, sizeof block);
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(block, feeds), _mm_cmpeq_epi8(block, returns))));
    if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  if constexpr (std::endian::native == std::endian::little) {
    for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + at, sizeof word);
      const std::uint64_t found =
          bytesEqual(word, '\n') | (returnEnds ? bytesEqual(word, '\r') : 0);
      if (found != 0) return at + static_cast<std::size_t>(std::countr_zero(found)) / 8;
    }
  }
  for (; at < text.size(); ++at) {
    if (text[at] == '\n' || (returnEnds && text[at] == '\r')) break;
  }
  return at;
}

class InputFile {
 public:
  InputFile() = default;

  /// Opens `name` as lookUp() finds it. A directory does not open. With a waiter, neither the open
  /// nor a read blocks: a pipe or a device that has nothing yet is waited for through it.
  InputFile(std::string_view name, Mode mode, Waiter* waiter = nullptr);

  /// What is left of the standard input, as a stream of unknown size.
  static InputFile standardInput(Mode mode);

  /// Whether the file is open.
  explicit operator bool() const { return static_cast<bool>(descriptor_); }

  /// Why the open or a read failed. Reaching the end of the file is no error.
  [[nodiscard]] std::error_code error() const { return error_; }

  /// The next byte, or none at the end of the file.
  std::optional<std::uint8_t> get() {
    if (next_ < end_ && buffer_[next_] != '\r') return static_cast<std::uint8_t>(buffer_[next_++]);
    return getSlowly();
  }

  /// The next `count` bytes as they are on the disk, or as many as the file still has, without
  /// taking them: the next reads give them again. Valid until the next read.
  std::string_view peek(std::size_t count);

  /// Fills `bytes` as far as the file reaches, and returns how many were read.
  std::size_t read(ByteSpan bytes);

  /// All that is left of the file.
  Bytes readAll();

  /// The next line, of any length, or none at the end of the file.
  std::optional<Line> readLine(LineEnds ends = LineEnds::lineFeed) {
    if (std::string_view text; readFedLine(ends, text)) return Line{text, '\n'};
    return readLineSlowly(ends);
  }

  /// Takes the next line into `line` if the buffer holds it whole and a line feed ends it, as most
  /// lines are. False otherwise, and nothing is taken. No read is made, so what earlier lines gave
  /// stays valid. Inlined, for the view to stay in registers.
  [[gnu::always_inline]] bool readFedLine(LineEnds ends, std::string_view& line) {
    const std::string_view text = unread();
    const std::size_t length = lineLength(text, ends);
    const std::size_t feed = lineFeedAt(text.substr(length));
    if (feed == 0) return false;
    next_ += length + feed;
    line = text.substr(0, length);
    // Only a search for line feeds alone can pass a return.
    if (ends == LineEnds::lineFeed && mode_ == Mode::text && line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    return true;
  }

  /// The bytes read ahead, which no read has taken yet. They are valid until the next read. This is
  /// for a reader that cuts its own kind of text into lines at speed, with lineFeedAt, and leaves
  /// the rest to readLine.
  [[nodiscard]] std::string_view buffered() const { return unread(); }

  /// How many bytes of `text`, which the buffer holds, make a line feed at its start: 1, 2 for CR
  /// LF in text mode, or 0 when there is none. A return that ends the buffer may be half of a pair,
  /// so it makes none.
  [[nodiscard]] std::size_t lineFeedAt(std::string_view text) const {
    if (text.starts_with('\n')) return 1;
    return mode_ == Mode::text && text.starts_with("\r\n") ? 2 : 0;
  }

  /// Takes as many bytes of those buffered.
  void take(std::size_t count) { next_ += count; }

  /// Reads on in another mode, from the next byte.
  void setMode(Mode mode) { mode_ = mode; }

  /// Positions and sizes count the bytes on disk, in either mode.
  bool seek(std::uint64_t position);
  [[nodiscard]] std::uint64_t tell() const { return bufferPosition_ + next_; }
  [[nodiscard]] std::uint64_t size() const { return size_; }
  /// Only a regular file has a size that tells how much it holds.
  [[nodiscard]] bool isRegular() const { return regular_; }

 private:
  std::optional<std::uint8_t> getSlowly();
  std::optional<Line> readLineSlowly(LineEnds ends);
  /// Takes the first `length` bytes of the unread ones, and the line end behind them.
  Line takeLine(std::size_t length);
  [[nodiscard]] std::string_view unread() const { return {buffer_.data() + next_, end_ - next_}; }
  /// Reads more behind the unread bytes, which stay. False when the file has no more.
  bool fill();
  /// Waits, as far as the file needs it, until a read will not block.
  void awaitData();

  Descriptor descriptor_;
  Mode mode_ = Mode::binary;
  Waiter* waiter_ = nullptr;
  bool regular_ = false;
  std::error_code error_;
  std::uint64_t size_ = 0;
  std::vector<char> buffer_;
  std::uint64_t bufferPosition_ = 0;  // of the buffer's first byte in the file
  std::size_t next_ = 0;
  std::size_t end_ = 0;
};

}  // namespace dos
