/*
 * Runs a program's port, BIOS and DOS calls against a real terminal and serial device. Bytes
 * written to the serial data port only fill a buffer; data moves when serve() flushes the screen,
 * polls the signal, keyboard and serial descriptors together and hands each its outcome. idle()
 * and awaitFile() enter serve() with a time limit, delay() and the key checks with none. A
 * received byte reaches the program through raiseSerialInterrupt(), which calls the handler
 * directly. A held signal surfaces as Interrupted, which runNative() turns into a status.
 */
#include "platform/pc98/native_machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/pc98/hardware.h"

namespace pc98 {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A program that polls the keyboard in a tight loop causes at most one poll() per interval through
// serveIfDue().
constexpr auto busyServiceInterval = 10ms;

/// The two fastest counts would give rates that no board speaks, and stand for the usual ones.
unsigned rateOf(std::uint16_t count) {
  constexpr unsigned timerRate = 153600;
  // A count of 0, which is also the value before the program loads one, ends here as 115200, so
  // the division below never divides by zero. A count of 16 gives 153600 / 16 = 9600.
  if (count <= 2) return count == 2 ? 57600 : 115200;
  return timerRate / count;
}

}  // namespace

NativeMachine::NativeMachine(dos::Console console, KeyboardUse use)
    : console_(console), err_(console.err), terminal_(console.out, use) {
  // Waits for the two streams now go through await(), where a signal can end them.
  console_.out.waitThrough(this);
  console_.err.waitThrough(this);
}

NativeMachine::~NativeMachine() {
  // While a signal can still end a wait for the screen.
  try {
    line_.reset();
    terminal_.release();
  } catch (const Interrupted&) {
    // The terminal is put back once more as the member goes, with nothing left to wait for.
  }
  // The streams must not keep a pointer to a machine that is gone.
  console_.out.waitThrough(nullptr);
  console_.err.waitThrough(nullptr);
}

std::uint8_t NativeMachine::in(std::uint16_t port) {
  switch (port) {
    case port::interruptMask:
      return interruptMask_;
    case port::serialData:
      return received_;
    case port::serialControl:
      // Ready means room in the line's buffer, so a program that checks this bit cannot overfill
      // it. With the line closed it is never ready.
      return line_ && line_->hasRoom() ? serial::transmitterReady : 0;
    case port::displayParameter:
      return display::fifoEmpty;
    default:
      return 0xFF;
  }
}

void NativeMachine::out(std::uint16_t port, std::uint8_t value) {
  switch (port) {
    case port::interruptMask:
      interruptMask_ = value;
      break;
    case port::serialData:
      if (line_) line_->put(value);
      break;
    case port::serialControl:
      // The byte after a reset command is a mode byte. It is swallowed, or its bits would be
      // obeyed as DTR and RTS.
      if (!std::exchange(expectsMode_, false)) commandSerial(value);
      break;
    case port::systemControl:
      receiveInterrupt_ = value == 1;
      break;
    case port::timerCount:  // the low byte comes first
      // Each write moves the older byte down: 0x10 and then 0x00 give 0x1000 and then 0x0010,
      // which is 16.
      timerCount_ = static_cast<std::uint16_t>(timerCount_ >> 8 | value << 8);
      break;
    case port::displayCommand:
      displayParameters_ = 0;
      break;
    case port::displayParameter:
      takeDisplayParameter(value);
      break;
    default:
      break;
  }
}

void NativeMachine::commandSerial(std::uint8_t command) {
  serialCommand_ = command;
  expectsMode_ = (command & serial::reset) != 0;
  if ((command & serial::dtr) != 0) {
    // The rate is read only as the line opens, so the count must be loaded before DTR rises. A
    // later count waits until DTR has been dropped and raised again.
    if (!line_) line_.emplace(rateOf(timerCount_));
    // This command may have turned RTS on while received bytes were waiting.
    raiseSerialInterrupt();
  } else if (line_) {
    if (!line_->release(signals_.interest())) interrupted();
    line_.reset();
  }
}

void NativeMachine::raiseSerialInterrupt() {
  InterruptHandler* handler = vectors_[serial::vector];
  const bool wanted = (serialCommand_ & serial::rts) != 0 && receiveInterrupt_ &&
                      (interruptMask_ & serial::irqMask) == 0 && interruptsAllowed_;
  // These checks come before take(), so a byte that cannot be delivered yet stays in the line's
  // buffer.
  if (!wanted || !handler || !line_) return;
  if (const auto byte = line_->take()) {
    received_ = *byte;
    // One byte goes out per call. A handler that turns RTS on again re-enters this function
    // through commandSerial() and may get the next byte nested within its own call.
    handler->interrupt();
  }
}

void NativeMachine::takeDisplayParameter(std::uint8_t value) {
  // The second parameter of the cursor form holds the cursor's top line.
  constexpr std::uint8_t topLine = 0x1F;
  if (++displayParameters_ != 2) return;
  terminal_.setCursor((value & topLine) == 0 ? Cursor::block : Cursor::underline);
}

BiosResult NativeMachine::keyboardBios(std::uint8_t function) {
  if (function == bios::shiftStatus) return {.al = shiftStatus_};
  if (function == bios::senseKey) {
    serveIfDue();
    return {.bh = terminal_.hasKey()};
  }
  // With no key waiting this answers with a default Key instead of blocking.
  const Key key = terminal_.takeKey().value_or(Key{});
  shiftStatus_ = key.shiftStatus;
  return {.al = key.character, .ah = key.scanCode};
}

std::optional<std::uint8_t> NativeMachine::dosKey() {
  serveIfDue();
  if (const auto key = terminal_.takeKey()) return key->character;
  return std::nullopt;
}

void NativeMachine::reportError(std::string_view line) {
  terminal_.flush();
  err_.write(line);
}

void NativeMachine::reportCritical(const CriticalError& error) {
  terminal_.endLine();
  err_.write(error.what());
}

std::int64_t NativeMachine::seconds() {
  return std::chrono::floor<std::chrono::seconds>(Clock::now().time_since_epoch()).count();
}

void NativeMachine::idle(std::chrono::milliseconds limit) {
  // Events that a key check or delay() has already taken in would not wake poll() again, so the
  // wait is skipped once for them.
  serve(std::exchange(unseenEvents_, false) ? 0ms : limit);
}

void NativeMachine::awaitFile(int descriptor, short events, std::chrono::milliseconds limit) {
  serve(limit, {.fd = descriptor, .events = events});
}

void NativeMachine::delay(std::chrono::milliseconds time) {
  if (serve(0ms)) unseenEvents_ = true;
  std::this_thread::sleep_for(time);
}

void NativeMachine::serveIfDue() {
  if (Clock::now() - lastServed_ >= busyServiceInterval && serve(0ms)) unseenEvents_ = true;
}

bool NativeMachine::serve(std::chrono::milliseconds limit, pollfd file) {
  terminal_.flush();
  if (line_) {
    const bool wasFull = !line_->hasRoom();
    line_->send();
    // The limit is dropped because the program can go on at once.
    if (wasFull && line_->hasRoom()) limit = 0ms;  // what the program was waiting for
  }
  // poll() skips entries whose descriptor is negative, so a closed line or an absent file needs no
  // case of its own. The order must match the names bound below.
  std::array events{signals_.interest(), terminal_.interest(),
                    line_ ? line_->interest() : pollfd{-1}, file};
  const int ready = ::poll(events.data(), events.size(), static_cast<int>(limit.count()));
  lastServed_ = Clock::now();
  // After a failed poll() the outcomes mean nothing, so none is acted on.
  if (ready < 0) return false;

  const auto& [signal, keyboard, device, ignored] = events;
  if (signal.revents != 0) interrupted();
  // Called even when nothing is ready, since an unfinished key sequence expires by time.
  terminal_.serve(keyboard);
  if (line_) line_->serve(device);
  raiseSerialInterrupt();
  return ready > 0;
}

void NativeMachine::await(int descriptor, short events) {
  std::array waits{signals_.interest(), pollfd{.fd = descriptor, .events = events}};
  if (::poll(waits.data(), waits.size(), -1) > 0 && waits[0].revents != 0) interrupted();
}

void NativeMachine::interrupted() {
  // Clean-up still writes to these streams after the throw and must not block on them again.
  console_.out.stopWaiting();
  console_.err.stopWaiting();
  throw Interrupted{};
}

void NativeMachine::system(const std::string& command) {
  if (line_ && !line_->release(signals_.interest())) interrupted();
  terminal_.release();
  // Signals come after the line and the terminal, as one that is pending takes effect right here.
  // The shell would also inherit the blocked mask. Claiming runs in the reverse order.
  signals_.release();
  if (std::system(command.c_str()) == -1) err_.write(dos::failureLine("sh", dos::lastError()));
  signals_.claim();
  terminal_.claim();
  if (line_) line_->claim();
}

int runNative(dos::Console console, KeyboardUse use, const std::function<int(Machine&)>& program) {
  // With standard input closed, the next descriptor to be opened would be taken for the keyboard.
  const dos::Descriptor noKeys(::fcntl(STDIN_FILENO, F_GETFD) < 0 ? ::open("/dev/null", O_RDONLY)
                                                                  : -1);
  NativeMachine machine(console, use);
  try {
    return program(machine);
  } catch (const CriticalError& error) {
    try {
      machine.reportCritical(error);
    } catch (const Interrupted&) {
      // A signal has ended the wait for the message.
    }
    return 1;
  } catch (const Interrupted&) {
    // The machine is destroyed after this, and its SignalHold then unblocks the signal, whose
    // usual effect may end the process before the status is used.
    return 1;
  }
}

}  // namespace pc98
