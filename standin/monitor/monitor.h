// The development board's resident monitor as a function from the bytes it hears to the bytes it
// says. It has 2 MB of memory and three registers, and runs no programs.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "platform/dos/byte_order.h"

namespace monitor {

struct Faults {
  /// One block in so many, in either direction, arrives damaged. 0 for none.
  std::int64_t spoilEvery = 0;
  /// The board hears this many bytes and no more.
  std::int64_t silentAfter = std::numeric_limits<std::int64_t>::max();
};

class Monitor {
 public:
  using Registers = std::map<std::string, std::uint32_t, std::less<>>;

  static constexpr std::uint32_t memorySize = 2 << 20;  ///< Addresses repeat at this distance.

  explicit Monitor(Faults faults = {}) : faults_(faults) {}

  std::string answer(std::string_view heard);

  [[nodiscard]] dos::Bytes memory(std::uint32_t address, std::size_t size) const;
  [[nodiscard]] const Registers& registers() const { return registers_; }

 private:
  using State = void (Monitor::*)(char);

  // The states: each takes the next byte.
  void onCommandLine(char byte);
  void onBinary(char byte);
  void onHeader(char byte);
  void onBlock(char byte);
  void onFileRequest(char byte);
  void onRecords(char byte);

  void enter(State state);
  void prompt();
  void execute(std::string_view line);
  void setRegister(std::string_view arguments);
  void loadRecord(std::string_view line);
  void sendBlock();
  bool spoilsBlock();
  void store(std::uint32_t address, dos::ByteView bytes);

  Faults faults_;
  std::int64_t bytesHeard_ = 0;
  std::int64_t blocks_ = 0;

  dos::Bytes memory_ = dos::Bytes(memorySize);
  Registers registers_{{"epc", 0}, {"gp", 0}, {"sp", 0}};

  State state_ = &Monitor::onCommandLine;
  std::string gathered_;  // in the present state
  std::string said_;
  std::string wantedFile_;
  bool writing_ = false;
  std::uint32_t address_ = 0;
  std::uint32_t remaining_ = 0;
};

}  // namespace monitor
