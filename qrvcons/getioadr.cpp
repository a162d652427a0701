#include "qrvcons/getioadr.h"

#include <cstdlib>

#include "platform/dos/scanner.h"
#include "platform/pc98/hardware.h"
#include "qrvcons/startup.h"

namespace qrvcons {
namespace {

constexpr std::int32_t defaultRate = 9600;

void readRate(std::string_view settings, std::int32_t& rate) {
  dos::Scanner scanner(settings);
  std::int32_t unused = 0;
  if (scanner.readInteger(unused, 16) && scanner.literal(",") && scanner.read(unused) &&
      scanner.literal(",")) {
    scanner.read(rate);
  }
}

}  // namespace

std::int32_t getioaddr(pc98::Machine& machine, dos::Arguments arguments) {
  using namespace pc98;
  std::int32_t dmach = defaultRate;
  if (const char* settings = std::getenv("TKBX5100")) readRate(settings, dmach);
  readRate(optionValue(arguments, "-p"), dmach);

  dos::Output& out = machine.screen();
  out.print(" I/O addr = 0x%04X", port::serialData);
  if ((machine.in(port::interruptMask)&serial::irqMask) != 0) {
    out.print(", IRQ=%d(vect=0x%04X,8259=%02x)\n", serial::irq, serial::vector,
              port::interruptCommand);
  } else {
    out.print(", IRQ=%d is used by other program\n", serial::irq);
  }
  return dmach;
}

}  // namespace qrvcons
