// The input is all the files of a run, one after the other with a form feed between them.
#include "fuzz/lib/entry.h"
#include "modelutil/mshcad/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFiles({"m.msh", "m.ply"}, {data, size});
  fuzz::run(mshcad::run, {"-v", "m.msh"});
  return 0;
}
