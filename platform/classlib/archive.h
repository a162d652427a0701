// Stores numbers in a file, field after field. The file does the buffering and keeps any failure
// for its Close().
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/classlib/file.h"

namespace classlib {

class CArchive {
 public:
  enum ByteOrder { littleEndian, bigEndian };

  explicit CArchive(CFile& file, ByteOrder order = littleEndian) : file_(file), order_(order) {}

  // Each stores the low bits: the caller has made sure that its values fit their fields.
  CArchive& Byte(std::uint64_t value) { return Store(value, 1); }
  CArchive& Word(std::uint64_t value) { return Store(value, 2); }
  CArchive& Long(std::uint64_t value) { return Store(value, 4); }
  CArchive& Zeros(std::size_t count);

 private:
  CArchive& Store(std::uint64_t value, std::size_t size);

  CFile& file_;
  ByteOrder order_;
};

}  // namespace classlib
