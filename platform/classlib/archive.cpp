#include "platform/classlib/archive.h"

#include <array>

namespace classlib {

CArchive& CArchive::Zeros(std::size_t count) {
  file_.Write(dos::Bytes(count));
  return *this;
}

CArchive& CArchive::Store(std::uint64_t value, std::size_t size) {
  std::array<std::uint8_t, 4> bytes{};
  if (order_ == littleEndian) {
    dos::storeLe32(bytes, 0, static_cast<std::uint32_t>(value));
    file_.Write(dos::ByteView(bytes).first(size));
  } else {
    dos::storeBe32(bytes, 0, static_cast<std::uint32_t>(value));
    file_.Write(dos::ByteView(bytes).last(size));
  }
  return *this;
}

}  // namespace classlib
