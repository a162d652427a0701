/*
 * Runs tnbbuild with -r and then tnbdivide with -v on the input, written once as a.tnb.
 */
#include "fuzz/lib/entry.h"
#include "sound/tnbbuild/tnbbuild.h"
#include "sound/tnbdivide/tnbdivide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("a.tnb", {data, size});
  fuzz::run(sound::tnbbuild::run, {"-r", "a.tnb"});
  fuzz::run(sound::tnbdivide::run, {"-v", "a.tnb"});
  return 0;
}
