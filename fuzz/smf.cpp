/*
 * Feeds the input to sqnconv as a.mid, with the -V option.
 */
#include "fuzz/lib/entry.h"
#include "sound/sqnconv/sqnconv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("a.mid", {data, size});
  fuzz::run(sound::sqnconv::run, {"-V", "a.mid"});
  return 0;
}
