/*
 * Moves bytes between two memory buffers and a non-blocking serial device. put() and take() leave
 * the device alone; interest() tells the caller's poll() what to watch, and serve() then reads a
 * block and writes what the driver accepts. pending_ and lastMoved_ follow the bytes that have not
 * left yet, which lets release() tell a slow line from a dead one. release() drains the output and
 * restores the saved settings, and claim() takes the device back afterwards.
 */
#include "platform/pc98/serial_line.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "platform/dos/format.h"
#include "platform/pc98/custom_rate.h"
#include "platform/pc98/machine.h"

namespace pc98 {
namespace {

constexpr const char* deviceVariable = "QRV_SERIAL";
constexpr int modemLines = TIOCM_DTR | TIOCM_RTS;
// A line that lets no byte go for this long is taken for lost, at any rate: at 300 bits per second
// a byte takes a thirtieth of it.
constexpr auto stallTime = std::chrono::seconds(1);
// How often a drain looks at what the driver still holds: poll tells when room comes, not when
// bytes leave.
constexpr auto lookTime = std::chrono::milliseconds(50);

constexpr std::pair<unsigned, speed_t> standardRates[] = {
    {300, B300},   {600, B600},     {1200, B1200},   {2400, B2400},   {4800, B4800},
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

std::string deviceName() {
  const char* name = std::getenv(deviceVariable);
  // A variable that is set but empty counts as unset.
  return name && *name != '\0' ? name : "/dev/ttyS0";
}

// Reads errno, so it must directly follow the call it judges.
bool mayRetry() { return errno == EAGAIN || errno == EINTR; }

}  // namespace

SerialLine::SerialLine(unsigned rate)
    : name_(deviceName()),
      rate_(rate),
      device_(::open(name_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
  // The settings are saved before claim() changes them. A throw from here or from claim() skips
  // the destructor, which is why claim() restores them itself when it fails.
  if (!device_ || ::tcgetattr(device_.get(), &saved_) != 0) fail(dos::lastError());
  claim();
  ::tcflush(device_.get(), TCIFLUSH);
  ::ioctl(device_.get(), TIOCMBIS, &modemLines);  // a pseudo-terminal has none
}

SerialLine::~SerialLine() {
  // What is still queued goes, so that closing the device does not wait for it.
  ::tcflush(device_.get(), TCOFLUSH);
  ::ioctl(device_.get(), TIOCMBIC, &modemLines);
  ::tcsetattr(device_.get(), TCSANOW, &saved_);
}

void SerialLine::claim() {
  termios settings = saved_;
  ::cfmakeraw(&settings);
  // cfmakeraw() leaves these flags alone. With IXOFF the driver would slip flow-control bytes into
  // the data.
  settings.c_iflag &= ~(IXOFF | IXANY | INPCK);
  // CLOCAL lets the line work without a carrier, and without CRTSCTS a silent CTS cannot hold the
  // output back.
  settings.c_cflag = (settings.c_cflag & ~(CSTOPB | CRTSCTS)) | CLOCAL | CREAD;

  const auto* standard =
      std::ranges::find(standardRates, rate_, &std::pair<unsigned, speed_t>::first);
  // A timer count of 5 gives 30720, which is not in the table and so goes to setCustomRate().
  const bool custom = standard == std::end(standardRates);
  if (!custom) ::cfsetspeed(&settings, standard->second);
  if (::tcsetattr(device_.get(), TCSANOW, &settings) != 0 ||
      (custom && !setCustomRate(device_.get(), rate_))) {
    // Kept now, as the next call may overwrite errno.
    const std::error_code reason = dos::lastError();
    ::tcsetattr(device_.get(), TCSANOW, &saved_);
    fail(reason);
  }
}

bool SerialLine::release(const pollfd& stop) {
  // pending_ includes what the driver holds, so the loop goes on after unsent_ is empty.
  for (send(); pending_ != 0; send()) {
    if (Clock::now() - lastMoved_ >= stallTime) {
      discard();
      fail(std::make_error_code(std::errc::timed_out));
    }
    // With nothing left to write, this poll() is a short sleep that the stop descriptor, a hangup
    // or an error can cut short.
    std::array events{stop,
                      pollfd{device_.get(), static_cast<short>(unsent_.empty() ? 0 : POLLOUT)}};
    ::poll(events.data(), events.size(), static_cast<int>(lookTime.count()));
    if (events[0].revents != 0) {
      discard();
      ::tcsetattr(device_.get(), TCSANOW, &saved_);
      return false;
    }
    if ((events[1].revents & (POLLHUP | POLLERR)) != 0) {
      fail(std::make_error_code(std::errc::io_error));
    }
  }
  // TCSADRAIN covers bytes that the driver's count did not show.
  if (::tcsetattr(device_.get(), TCSADRAIN, &saved_) != 0) fail(dos::lastError());
  return true;
}

std::size_t SerialLine::outstanding() const {
  int queued = 0;
  // Only our own bytes are then counted.
  if (::ioctl(device_.get(), TIOCOUTQ, &queued) != 0) queued = 0;  // a driver that cannot tell
  return unsent_.size() + static_cast<std::size_t>(std::max(queued, 0));
}

void SerialLine::watch() {
  if (pending_ == 0) return;
  const std::size_t left = outstanding();
  // put() has raised pending_ for each new byte, so a smaller figure proves that some have left:
  // 100 pending and 20 put make 120, and 90 outstanding means that 30 went.
  if (left < pending_) lastMoved_ = Clock::now();
  pending_ = left;
}

void SerialLine::discard() {
  unsent_.clear();
  ::tcflush(device_.get(), TCOFLUSH);
  pending_ = 0;
}

std::optional<std::uint8_t> SerialLine::take() {
  if (taken_ == received_.size()) return std::nullopt;
  return static_cast<std::uint8_t>(received_[taken_++]);
}

void SerialLine::send() {
  if (!unsent_.empty()) {
    const ssize_t count = ::write(device_.get(), unsent_.data(), unsent_.size());
    if (count < 0 && !mayRetry()) fail(dos::lastError());
    // A partial write leaves the rest at the front for the next call.
    if (count > 0) unsent_.erase(0, static_cast<std::size_t>(count));
  }
  watch();
}

pollfd SerialLine::interest() const {
  // Input is watched only once the last block is used up, because receive() overwrites it. Until
  // then the driver keeps what arrives.
  const int events = (taken_ == received_.size() ? POLLIN : 0) | (unsent_.empty() ? 0 : POLLOUT);
  return {device_.get(), static_cast<short>(events)};
}

void SerialLine::serve(const pollfd& outcome) {
  // Input goes before a hangup, so that the last bytes are still read.
  if ((outcome.revents & POLLIN) != 0) {
    receive();
  } else if ((outcome.revents & (POLLHUP | POLLERR)) != 0) {
    fail(std::make_error_code(std::errc::io_error));
  }
  send();
}

void SerialLine::receive() {
  char block[batchSize];
  const ssize_t count = ::read(device_.get(), block, sizeof block);
  if (count == 0) fail(std::make_error_code(std::errc::io_error));
  if (count < 0 && !mayRetry()) fail(dos::lastError());
  // After a retryable error count is -1, and the block becomes empty.
  received_.assign(block, static_cast<std::size_t>(std::max<ssize_t>(count, 0)));
  taken_ = 0;
}

void SerialLine::fail(std::error_code reason) const {
  throw CriticalError(dos::format("%s: %s (%s names the serial device)\n", name_, reason.message(),
                                  deviceVariable));
}

}  // namespace pc98
