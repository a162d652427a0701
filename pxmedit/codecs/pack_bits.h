// The run-length code of PICT rows, over elements of one or two bytes. A flag below 0x80 announces
// flag + 1 elements as they are; any other, one element to repeat 257 - flag times.
#pragma once

#include <cstddef>

#include "platform/dos/byte_order.h"

namespace codecs {

/// Replaces `packed`. Of a run or stretch too long for one flag, the short piece comes first.
void packBits(dos::ByteView row, std::size_t elementSize, dos::Bytes& packed);

/// Unpacks until either side is used up, and returns how many bytes of `row` were filled.
std::size_t unpackBits(dos::ByteView packed, std::size_t elementSize, dos::ByteSpan row);

}  // namespace codecs
