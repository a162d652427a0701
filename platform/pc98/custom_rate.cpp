#include "platform/pc98/custom_rate.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace pc98 {

bool setCustomRate(int descriptor, unsigned rate) {
  termios2 settings{};
  if (::ioctl(descriptor, TCGETS2, &settings) != 0) return false;
  settings.c_cflag = (settings.c_cflag & ~(CBAUD | CIBAUD)) | BOTHER;
  settings.c_ispeed = settings.c_ospeed = rate;
  return ::ioctl(descriptor, TCSETS2, &settings) == 0;
}

}  // namespace pc98
