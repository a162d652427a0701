/*
 * Opens a pseudo-terminal pair, sets it raw, and moves bytes through the master end without
 * blocking. Bytes that the terminal does not take yet wait in unsent_, which write() appends to
 * and read() tries again, so a caller that has written must keep reading for the rest to go out.
 */
#include "standin/monitor/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace monitor {
namespace {

void require(bool success) {
  if (!success) throw std::system_error(dos::lastError(), "pseudo-terminal");
}

}  // namespace

PseudoTerminal::PseudoTerminal()
    : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
  char name[64];
  require(master_ && ::grantpt(master_.get()) == 0 && ::unlockpt(master_.get()) == 0 &&
          ::ptsname_r(master_.get(), name, sizeof name) == 0);
  path_ = name;
  slave_ = dos::Descriptor(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));

  termios settings{};
  require(slave_ && ::tcgetattr(slave_.get(), &settings) == 0);
  ::cfmakeraw(&settings);
  require(::tcsetattr(slave_.get(), TCSANOW, &settings) == 0);
}

std::string PseudoTerminal::read(std::chrono::milliseconds limit) {
  // POLLOUT is asked for only while bytes are waiting, as a writable master would otherwise end
  // the wait at once.
  pollfd event{master_.get(), static_cast<short>(POLLIN | (unsent_.empty() ? 0 : POLLOUT))};
  ::poll(&event, 1, static_cast<int>(limit.count()));
  write({});

  char block[4096];
  const ssize_t count = ::read(master_.get(), block, sizeof block);
  return count > 0 ? std::string(block, static_cast<std::size_t>(count)) : std::string();
}

void PseudoTerminal::write(std::string_view bytes) {
  unsent_ += bytes;
  if (unsent_.empty()) return;
  const ssize_t count = ::write(master_.get(), unsent_.data(), unsent_.size());
  if (count > 0) unsent_.erase(0, static_cast<std::size_t>(count));
}

}  // namespace monitor
