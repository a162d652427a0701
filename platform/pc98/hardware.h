// The numbers of the PC-9801's devices and BIOS, as far as the board tools use them.
#pragma once

#include <cstdint>

namespace pc98 {

namespace port {
inline constexpr std::uint16_t interruptCommand = 0x00;  // master 8259
inline constexpr std::uint16_t interruptMask = 0x02;
inline constexpr std::uint16_t serialData = 0x30;  // 8251A
inline constexpr std::uint16_t serialControl = 0x32;
inline constexpr std::uint16_t systemControl = 0x37;     // 8255
inline constexpr std::uint16_t displayParameter = 0x60;  // reads as the status
inline constexpr std::uint16_t displayCommand = 0x62;
inline constexpr std::uint16_t timerCount = 0x75;  // 8253, counter 2
inline constexpr std::uint16_t timerControl = 0x77;
}  // namespace port

/// The 8251A's command bits, its one mode and its status bit.
namespace serial {
inline constexpr std::uint8_t transmit = 0x01;
inline constexpr std::uint8_t dtr = 0x02;
inline constexpr std::uint8_t receive = 0x04;
inline constexpr std::uint8_t errorReset = 0x10;
inline constexpr std::uint8_t rts = 0x20;
inline constexpr std::uint8_t reset = 0x40;  // the next byte is a mode
inline constexpr std::uint8_t mode8N1 = 0x4E;
inline constexpr std::uint8_t transmitterReady = 0x01;

inline constexpr int irq = 4;
inline constexpr std::uint8_t irqMask = 1 << irq;
inline constexpr std::uint8_t vector = 0x08 + irq;
}  // namespace serial

namespace display {
inline constexpr std::uint8_t fifoEmpty = 0x04;
inline constexpr std::uint8_t cursorForm = 0x4B;
}  // namespace display

namespace bios {
inline constexpr std::uint16_t systemInformation = 0x501;
inline constexpr std::uint16_t screenMode = 0x53C;

inline constexpr std::uint8_t readKey = 0x00;
inline constexpr std::uint8_t senseKey = 0x01;
inline constexpr std::uint8_t shiftStatus = 0x02;

inline constexpr std::uint8_t shift = 0x01;
inline constexpr std::uint8_t control = 0x10;
}  // namespace bios

namespace scan {
inline constexpr std::uint8_t rollUp = 0x36;
inline constexpr std::uint8_t rollDown = 0x37;
inline constexpr std::uint8_t insert = 0x38;
inline constexpr std::uint8_t del = 0x39;
inline constexpr std::uint8_t up = 0x3A;
inline constexpr std::uint8_t left = 0x3B;
inline constexpr std::uint8_t right = 0x3C;
inline constexpr std::uint8_t down = 0x3D;
inline constexpr std::uint8_t home = 0x3E;
inline constexpr std::uint8_t help = 0x3F;

// The first of three rows of ten.
inline constexpr std::uint8_t f1 = 0x62;
inline constexpr std::uint8_t shiftF1 = 0x82;
inline constexpr std::uint8_t controlF1 = 0x92;
inline constexpr int functionKeys = 10;
}  // namespace scan

}  // namespace pc98
