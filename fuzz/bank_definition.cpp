/*
 * Feeds the input to tnbbuild as its definition file, beside a fixed 64-byte a.swv.
 */
#include "fuzz/lib/entry.h"
#include "sound/tnbbuild/tnbbuild.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("a.def", {data, size});
  fuzz::writeFile("a.swv", dos::Bytes(64));
  fuzz::run(sound::tnbbuild::run, {"-f", "a.def", "-o", "a.tnb", "a.swv"});
  return 0;
}
