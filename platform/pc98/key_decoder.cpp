#include "platform/pc98/key_decoder.h"

#include <string_view>
#include <utility>

#include "platform/dos/scanner.h"
#include "platform/pc98/hardware.h"

namespace pc98 {
namespace {

constexpr char escape = '\033';
constexpr char rubOut = 0x7F;
constexpr std::size_t longestSequence = 32;
constexpr std::string_view consolePause = "\033[P";  // which would pass for F1

constexpr std::uint8_t f(int number) { return static_cast<std::uint8_t>(scan::f1 + number - 1); }

struct Sequence {
  std::string_view name;  // what follows "ESC [" or "ESC O", without a modifier
  std::uint8_t scanCode;
  std::uint8_t shiftStatus = 0;
};

// clang-format off
constexpr Sequence sequences[] = {
    {"A", scan::up}, {"B", scan::down}, {"C", scan::right}, {"D", scan::left},
    {"H", scan::home}, {"1~", scan::home}, {"7~", scan::home},
    {"F", scan::help}, {"4~", scan::help}, {"8~", scan::help},
    {"2~", scan::insert}, {"3~", scan::del}, {"5~", scan::rollDown}, {"6~", scan::rollUp},
    {"P", f(1)}, {"Q", f(2)}, {"R", f(3)}, {"S", f(4)},
    {"[A", f(1)}, {"[B", f(2)}, {"[C", f(3)}, {"[D", f(4)}, {"[E", f(5)},
    {"11~", f(1)}, {"12~", f(2)}, {"13~", f(3)}, {"14~", f(4)}, {"15~", f(5)},
    {"17~", f(6)}, {"18~", f(7)}, {"19~", f(8)}, {"20~", f(9)}, {"21~", f(10)},
    {"25~", f(1), bios::shift}, {"26~", f(2), bios::shift},
};
// clang-format on

/// The BIOS has scan codes of their own for function keys under Shift and Ctrl.
Key pressed(std::uint8_t scanCode, int shiftStatus) {
  int row = scan::f1;
  if (scanCode >= scan::f1 && (shiftStatus & bios::shift) != 0) row = scan::shiftF1;
  if (scanCode >= scan::f1 && (shiftStatus & bios::control) != 0) row = scan::controlF1;
  return {0, static_cast<std::uint8_t>(scanCode - scan::f1 + row),
          static_cast<std::uint8_t>(shiftStatus)};
}

std::optional<Key> lookUp(std::string name) {
  // "15;2~" is "15~" with a modifier, and "1;2P" is "P" with one.
  int shiftStatus = 0;
  if (const std::size_t at = name.find(';'); at != std::string::npos) {
    dos::Scanner scanner(std::string_view(name).substr(at + 1));
    std::int32_t modifier = 0;
    if (!scanner.read(modifier) || scanner.rest().size() != 1) return std::nullopt;
    if (modifier != 2 && modifier != 5 && modifier != 6) return std::nullopt;
    shiftStatus = (modifier != 5 ? bios::shift : 0) | (modifier != 2 ? bios::control : 0);
    name.erase(at, name.size() - 1 - at);
    if (name.size() == 2 && name[0] == '1' && name[1] != '~') name.erase(0, 1);
  }
  for (const Sequence& sequence : sequences) {
    if (sequence.name == name)
      return pressed(sequence.scanCode, shiftStatus | sequence.shiftStatus);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyDecoder::feed(char byte) {
  const auto code = static_cast<std::uint8_t>(byte);
  if (byte == escape) {
    sequence_.assign(1, escape);
    return std::nullopt;
  }
  if (sequence_.empty()) {
    if (code == 0 || code > rubOut) return std::nullopt;
    return Key{byte == rubOut ? std::uint8_t{'\b'} : code};
  }

  const bool opens = sequence_.size() == 1 && (byte == '[' || byte == 'O');
  const bool parameter = sequence_.size() > 1 && code >= ' ' && code < '@';
  if (opens || parameter || (sequence_ == "\033[" && byte == '[')) {
    if (sequence_.size() < longestSequence) sequence_ += byte;
    return std::nullopt;
  }
  const std::string whole = std::exchange(sequence_, {}) + byte;
  if (whole == consolePause) return std::nullopt;
  return lookUp(whole.substr(2));
}

std::optional<std::chrono::milliseconds> KeyDecoder::patience() const {
  if (sequence_.empty()) return std::nullopt;
  return std::chrono::milliseconds(sequence_.size() == 1 ? 100 : 1000);
}

std::optional<Key> KeyDecoder::expire() {
  if (std::exchange(sequence_, {}).size() == 1) return Key{escape};
  return std::nullopt;
}

}  // namespace pc98
