#include "qrvcons/lib/display.h"

#include "platform/pc98/hardware.h"

namespace qrvcons {
namespace {

constexpr std::uint8_t shortRows = 0x80;  // of the screen mode: 16 lines to a row, not 20

/// The parameters of the cursor-form command: block and underline, for each height of a row.
constexpr std::uint8_t scrpt[2][2][3] = {
    {{0x93, 0x00, 0x9B}, {0x93, 0x10, 0x8B}},
    {{0x8F, 0x00, 0x7B}, {0x8F, 0x0E, 0x7B}},
};

std::uint8_t check_screen_mode(pc98::Machine& machine) {
  return machine.peek(pc98::bios::screenMode);
}

}  // namespace

void Display::setcursor_type(CursorShape shape) {
  using namespace pc98;
  const bool isShort = (check_screen_mode(machine_) & shortRows) != 0;
  while ((machine_.in(port::displayParameter)&display::fifoEmpty) == 0) continue;
  machine_.out(port::displayCommand, display::cursorForm);
  for (const std::uint8_t parameter : scrpt[isShort][shape == CursorShape::normal]) {
    machine_.out(port::displayParameter, parameter);
  }
  rcurtype_ = shape;
}

}  // namespace qrvcons
