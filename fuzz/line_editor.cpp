// The console's line editor: the bytes before the first 0xFF are a history file, and the rest is
// what a terminal sends.
#include "fuzz/lib/entry.h"
#include "qrvcons/board.h"
#include "qrvcons/lib/inputhis.h"
#include "tests/qrvcons/recording_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = dos::asText({data, size});
  const std::string_view history = text.substr(0, text.find('\xFF'));
  fuzz::writeFile("history", dos::asBytes(history));

  test::RecordingMachine machine;
  machine.type(text.substr(history.size(), 2048));
  qrvcons::Board board(machine);
  qrvcons::LineInput input(board.keyboard, board.display);
  dos::InputFile file("history", dos::Mode::text);
  input.set_keyin_history(file);
  try {
    while (!board.keyboard.gone()) input.consgets("%s");
  } catch (const qrvcons::UserBreak&) {
    // ESC is one of the keys.
  }
  return 0;
}
