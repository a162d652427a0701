// The input is all the files of a run, one after the other with a form feed between them.
#include "fuzz/lib/entry.h"
#include "mshtrans/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFiles({"m.msh", "m.ply", "m.mat", "m.grp"}, {data, size});
  fuzz::run(mshtrans::run, {"-v", "-l", size % 2 ? "-k" : "-cmg", "-s", "-1", "2", "3", "m"});
  return 0;
}
