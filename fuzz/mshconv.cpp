// The input is a drawing and, behind a form feed, a colour table. Its length chooses the options
// and the release.
#include <algorithm>

#include "fuzz/lib/entry.h"
#include "mshconv/converter.h"

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dos::ByteView input(data, size);
  const auto end = std::ranges::find(input, '\f');
  fuzz::writeFile("m.dxf", {input.begin(), end});
  fuzz::writeFile("m.cl", {end == input.end() ? end : end + 1, input.end()});

  const std::vector<std::string> commandLines[] = {
      {"-cf", "m.cl", "-v", "-quad2", "-r", "m"},
      {"-cf", "m.cl", "-trace", "-e", "0.5", "-s", "-dup", "m"},
      {"-cl", "-ascii", "-auto", "-quad3", "-nopl", "m"},
  };
  const mshconv::Release& release = size % 2 ? mshconv::release281 : mshconv::release27;
  const auto program = [&](dos::Arguments arguments, dos::Console console) {
    mshconv::Palette palette(release);
    return mshconv::converter_main(arguments, release, {console.out, console.err}, palette);
  };
  fuzz::run(program, commandLines[size % std::size(commandLines)]);
  return 0;
}
