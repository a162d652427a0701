/*
 * Reads the input as an MSH text file for its texture list and drops the result.
 */
#include "pxmedit/texture_list.h"

#include "fuzz/lib/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("in.msh", {data, size});
  dos::InputFile file("in.msh", dos::Mode::text);
  pxmedit::readTextureList(file, "in.msh");
  return 0;
}
