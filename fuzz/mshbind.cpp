// The input is all the files of a run, one after the other with a form feed between them.
#include <algorithm>

#include "fuzz/lib/entry.h"
#include "mshbind/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dos::ByteView rest(data, size);
  for (const char* name : {"m.msh", "m.ply", "m.mat", "m.prj", "m.arg"}) {
    const auto end = std::ranges::find(rest, '\f');
    fuzz::writeFile(name, {rest.begin(), end});
    rest = {end == rest.end() ? end : end + 1, rest.end()};
  }
  fuzz::writeFile("m.pxm", rest);
  // Behind a model name, an "-o" in the argument file cannot send the output elsewhere.
  fuzz::run(mshbind::run, {"-v", "-info", size % 2 ? "-a" : "-b", "-id", "m.prj", "m", "m.arg"});
  return 0;
}
