/*
 * Looks for the board's base port in Kboard.ini and falls back to the default base.
 */
#include "pxmedit/rastkit/board_address.h"

#include "platform/dos/input_file.h"
#include "platform/dos/path.h"
#include "platform/dos/scanner.h"
#include "platform/isa/kelvar.h"

namespace rastkit {

isa::Port ReadBoardAddress(std::string_view windowsDirectory) {
  if (windowsDirectory.empty()) return isa::kelvar::defaultBase;
  dos::InputFile file(dos::joinPath(windowsDirectory, "Kboard.ini"), dos::Mode::text);
  while (const auto line = file.readLine()) {
    dos::Scanner scanner(line->text);
    // Returns at once, so later "addr=" lines have no effect. The text must start the line for the
    // scanner to match it.
    if (scanner.literal("addr=")) return static_cast<isa::Port>(dos::toLong(scanner.rest(), 0));
  }
  return isa::kelvar::defaultBase;
}

}  // namespace rastkit
