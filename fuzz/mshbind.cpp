// The input is all the files of a run, one after the other with a form feed between them.
#include "fuzz/lib/entry.h"
#include "mshbind/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFiles({"m.msh", "m.ply", "m.mat", "m.prj", "m.arg", "m.pxm"}, {data, size});
  // Behind a model name, an "-o" in the argument file cannot send the output elsewhere.
  fuzz::run(mshbind::run, {"-v", "-info", size % 2 ? "-a" : "-b", "-id", "m.prj", "m", "m.arg"});
  return 0;
}
