// Program files, built field by field, and the function keys as an xterm sends them.
#pragma once

#include <cstdint>
#include <string>

namespace test {

inline const std::string f1 = "\033OP", f2 = "\033OQ", f3 = "\033OR", f4 = "\033OS",
                         f5 = "\033[15~", f6 = "\033[17~", f8 = "\033[19~", f9 = "\033[20~",
                         f10 = "\033[21~", up = "\033[A", down = "\033[B", left = "\033[D";

inline std::string le(std::uint32_t value, int size = 4) {
  std::string bytes;
  for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
  return bytes;
}

inline std::string zeros(std::size_t count) { return std::string(count, '\0'); }

/// Every byte value, with no short period.
inline std::string noise(std::size_t size) {
  std::string bytes(size, 0);
  std::uint32_t state = 1;
  for (char& byte : bytes) byte = static_cast<char>((state = state * 69069 + 1) >> 24);
  return bytes;
}

inline std::string sizeField(const std::string& data) {
  return le(static_cast<std::uint32_t>(data.size()));
}

/// Loads at 80010000, starts at 80010010, with gp 80018000.
inline std::string executable(const std::string& body, std::uint32_t stackBase = 0) {
  std::string file = "QR-V EXE" + zeros(8) + le(0x80010010) + le(0x80018000) + le(0x80010000) +
                     sizeField(body) + zeros(16) + le(stackBase) + le(stackBase ? 0x100 : 0);
  file.resize(2048);
  return file + body;
}

inline std::string cpeBlock(std::uint32_t address, const std::string& data) {
  return '\x01' + le(address) + sizeField(data) + data;
}

/// Starts at 80030004 with gp 80038000. Its ".text" is "CODE" at 80030000 and its ".sdata" "sd" at
/// 80031000; a ".bss" and a ".data" with the wrong flags are not to be loaded at 80032000.
inline std::string coff() {
  const auto section = [](std::string name, std::uint32_t address, std::uint32_t size,
                          std::uint32_t offset, std::uint32_t flags) {
    name.resize(8);
    return name + le(address) + le(0) + le(size) + le(236 + offset) + zeros(12) + le(flags);
  };
  return le(0x162, 2) + le(4, 2) + zeros(12) + le(56, 2) + le(2, 2) + zeros(16) + le(0x80030004) +
         zeros(32) + le(0x80038000) + section(".text", 0x80030000, 4, 0, 0x20) +
         section(".bss", 0x80032000, 4, 0, 0x80) + section(".data", 0x80032000, 4, 0, 0x20) +
         section(".sdata", 0x80031000, 2, 4, 0x200) + "CODEsd";
}

}  // namespace test
