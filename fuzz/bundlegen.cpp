// The input is the MSH file, the only one that bundlegen looks into.
#include "fuzz/lib/entry.h"
#include "modelutil/bundlegen/driver.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile("m.msh", {data, size});
  fuzz::writeFile("m.gmf", dos::asBytes("model"));
  fuzz::writeFile("m.pxm", dos::asBytes("texture"));
  fuzz::run(bundlegen::run, {"-o", "m.pck", "m.msh", "m.gmf"});
  return 0;
}
