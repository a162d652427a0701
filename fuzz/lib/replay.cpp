// Feeds the named files to a fuzz entry, for builds without libFuzzer.

#include "fuzz/lib/entry.h"
#include "platform/dos/input_file.h"

namespace {

int replay(dos::Arguments names, dos::Console console) {
  // All are read first: an entry may change the current directory.
  std::vector<dos::Bytes> inputs;
  for (const std::string& name : names) {
    dos::InputFile file(name, dos::Mode::binary);
    inputs.push_back(file.readAll());
    if (file.error()) {
      console.err.write(dos::failureLine(name, file.error()));
      return 1;
    }
  }
  for (const dos::Bytes& input : inputs) LLVMFuzzerTestOneInput(input.data(), input.size());
  console.out.print("%u inputs replayed\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, replay); }
