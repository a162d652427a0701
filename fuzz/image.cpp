// Detects a picture of any format and converts its first rows.
#include "fuzz/lib/entry.h"
#include "pxmedit/codecs/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("in", {data, size});
  const auto ignore = [](std::string_view) {};
  codecs::Detection found = codecs::DetectSource("in", {}, ignore);
  if (!found.accepted) return 0;

  found.target.type = size % 2 == 0 ? codecs::ImageType::pxm : codecs::ImageType::pict;
  // The length picks type and depth independently, with 4, 8 or 16 bits, so six successive lengths
  // reach every pairing. A length of 7 gives pict at 8 bits.
  found.target.depth = 4 << size % 3;
  int row = 0;
  // The last callback turns true when row 32 is reported.
  codecs::ConvertImage("in", found.source, "out", found.target,
                       {ignore, [&row](int y) { row = y; }, [&row] { return row == 32; }});
  return 0;
}
