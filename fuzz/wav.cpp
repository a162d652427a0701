/*
 * Feeds the input to swvenc, which gets the name without its extension.
 */
#include "fuzz/lib/entry.h"
#include "sound/swvenc/swvenc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("w.wav", {data, size});
  fuzz::run(sound::swvenc::run, {"w"});
  return 0;
}
