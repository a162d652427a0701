// What boardsim hears on its line.
#include "standin/monitor/monitor.h"

#include "fuzz/lib/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  monitor::Monitor({.spoilEvery = 2}).answer(dos::asText({data, size}));
  return 0;
}
