// The program files that hostterm loads. Every segment must lie inside the file.
#include "fuzz/lib/entry.h"
#include "qrvcons/progfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qrvcons;
  filetype({data, size});
  for (const auto parse : {parseExecutable, parseCpe, parseCoff}) {
    const ParsedProgram parsed = parse("fuzz", {data, size});
    const auto* program = std::get_if<ProgramImage>(&parsed);
    if (!program) continue;
    for (const Segment& segment : program->segments) {
      if (segment.data.data() < data || segment.data.data() + segment.data.size() > data + size) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
