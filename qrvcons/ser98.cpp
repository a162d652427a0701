/*
 * Runs the serial chip with hardware handshaking around a receive ring. rs_open() must come first
 * and rs_close() last, since closing puts back the interrupt mask and vectors that opening saved.
 * The handler advances wptr_ and rs_getch() advances rptr_; rs_flush() resets both, so it shuts
 * interrupts out meanwhile. Each received byte drops RTS, and taking a byte from the ring raises
 * it again.
 */
#include "qrvcons/ser98.h"

#include "platform/pc98/hardware.h"

namespace qrvcons {
namespace {

namespace port = pc98::port;
namespace serial = pc98::serial;

constexpr std::uint8_t closed = serial::transmit | serial::receive | serial::errorReset;
constexpr std::uint8_t holdingBack = closed | serial::dtr;
constexpr std::uint8_t listening = holdingBack | serial::rts;

constexpr std::uint8_t squareWaveOnCounter2 = 0xB6;
constexpr std::uint8_t receiveInterruptOn = 0x01;
constexpr std::uint8_t receiveInterruptOff = 0x00;
constexpr std::uint8_t endOfInterrupt = 0x20;
constexpr std::uint8_t vector07 = 0x07;
constexpr std::size_t longestText = 1024;

/// True on machines of the 8 MHz family, false on those of the 5/10 MHz family.
bool check_system_clock(pc98::Machine& machine) {
  return (machine.peek(pc98::bios::systemInformation) & 0x80) != 0;
}

}  // namespace

// At 9600 the rate is 32 times the lowest, so the count is 416 / 32 = 13 or 512 / 32 = 16. A rate
// too high also gives 0: 125100 is 417 times the lowest, and 416 / 417 is 0.
std::uint16_t rateDivisor(pc98::Machine& machine, std::int32_t rate) {
  constexpr std::int32_t lowestRate = 300;
  if (rate < lowestRate) return 0;
  const int countAtLowestRate = check_system_clock(machine) ? 416 : 512;
  return static_cast<std::uint16_t>(countAtLowestRate / (rate / lowestRate));
}

void SerialLink::rs_open(std::int32_t rate) {
  // Whatever the chip was expecting, after three zeros it expects a command.
  for (int i = 0; i < 3; ++i) machine_.out(port::serialControl, 0);
  machine_.out(port::serialControl, serial::reset);
  machine_.out(port::serialControl, serial::mode8N1);

  const std::uint16_t divisor = rateDivisor(machine_, rate);
  machine_.out(port::timerControl, squareWaveOnCounter2);
  // The control word announces two bytes, low one first, so both must be written in this order.
  machine_.out(port::timerCount, static_cast<std::uint8_t>(divisor));
  machine_.out(port::timerCount, static_cast<std::uint8_t>(divisor >> 8));

  // No interrupt may come between the change of vector and the unmasking, or it would meet a
  // half-made setup.
  machine_.allowInterrupts(false);
  vect0c_ = machine_.vector(serial::vector);
  machine_.setVector(serial::vector, this);
  imr_ = machine_.in(port::interruptMask);
  machine_.out(port::interruptMask, static_cast<std::uint8_t>(imr_ & ~serial::irqMask));
  machine_.out(port::systemControl, receiveInterruptOn);
  machine_.allowInterrupts(true);

  machine_.out(port::serialControl, listening);
  rs_flush();
  vect07_ = machine_.vector(vector07);
}

void SerialLink::rs_close() {
  machine_.out(port::systemControl, receiveInterruptOff);
  machine_.out(port::interruptMask, imr_);
  machine_.setVector(serial::vector, vect0c_);
  machine_.setVector(vector07, vect07_);
  machine_.out(port::serialControl, closed);
}

void SerialLink::ser_intr() {
  machine_.out(port::interruptCommand, endOfInterrupt);
  machine_.allowInterrupts(true);
  combuf_[wptr_] = machine_.in(port::serialData);
  wptr_ = (wptr_ + 1) % ringSize;
  // DTR stays up while RTS falls, which asks the board to pause until rs_getch() has taken a byte.
  machine_.out(port::serialControl, holdingBack);
}

std::uint8_t SerialLink::rs_getch() {
  // A received zero byte looks the same as an empty ring; ask rs_size() first to tell them apart.
  if (rs_size() == 0) return 0;
  const std::uint8_t byte = combuf_[rptr_];
  rptr_ = (rptr_ + 1) % ringSize;
  machine_.out(port::serialControl, listening);
  return byte;
}

void SerialLink::rs_flush() {
  machine_.allowInterrupts(false);
  wptr_ = rptr_ = 0;
  machine_.allowInterrupts(true);
}

bool SerialLink::rs_putstat() {
  return (machine_.in(port::serialControl)&serial::transmitterReady) != 0;
}

void SerialLink::rs_putch(std::uint8_t byte) {
  while (!rs_putstat()) {
    // A break leaves this loop by the exception UserBreak, with the byte unsent.
    keyboard_.check_exit(true);
    machine_.idle(idleTime);
  }
  machine_.out(port::serialData, byte);
}

void SerialLink::rs_puts(std::string_view text) {
  for (const char character : text.substr(0, longestText)) rs_putch(character);
}

}  // namespace qrvcons
