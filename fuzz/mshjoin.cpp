// The input is all the files of a run, one after the other with a form feed between them.
#include "fuzz/lib/entry.h"
#include "modelutil/mshjoin/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFiles({"m.msh", "m.ply", "m.mat", "m.grp", "m.arg"}, {data, size});
  // Behind a model name, an "-o" in the argument file cannot send the output elsewhere.
  fuzz::run(mshjoin::run, {"-v", "m", "m.arg"});
  return 0;
}
