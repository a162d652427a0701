/*
 * Works as a state machine: answer hands each byte to the handler in state_, which gathers input,
 * changes memory or registers and adds replies to said_. The command line leads to binary transfer
 * or to record loading, and both come back through prompt. Binary transfer steps into onHeader or
 * onBlock and back again. The handlers share gathered_, which enter empties at each change of
 * state.
 */
#include "standin/monitor/monitor.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/dos/format.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "standin/monitor/s_record.h"

namespace monitor {
namespace {

constexpr char headerMark = 0x01;
constexpr char blockMark = 0x02;
constexpr char abortMark = 0x03;
constexpr char killLine = 0x15;
constexpr std::size_t headerSize = 8;
constexpr std::uint32_t blockSize = 2048;

char sumOf(dos::ByteView block) {
  // Only the low 8 bits of the sum are kept; 2048 bytes of 255 make 522240, which an int holds
  // easily.
  return static_cast<char>(std::accumulate(block.begin(), block.end(), 0));
}

}  // namespace

std::string Monitor::answer(std::string_view heard) {
  for (const char byte : heard) {
    // With silentAfter at 3 the fourth byte is dropped, but replies to the first three still go
    // out.
    if (bytesHeard_++ < faults_.silentAfter) (this->*state_)(byte);
  }
  return std::exchange(said_, {});
}

dos::Bytes Monitor::memory(std::uint32_t address, std::size_t size) const {
  dos::Bytes bytes(size);
  // With 2 MB, address 0x80010000 lands on 0x10000.
  for (std::uint8_t& byte : bytes) byte = memory_[address++ % memorySize];
  return bytes;
}

void Monitor::store(std::uint32_t address, dos::ByteView bytes) {
  for (const std::uint8_t byte : bytes) memory_[address++ % memorySize] = byte;
}

void Monitor::enter(State state) {
  state_ = state;
  gathered_.clear();
}

void Monitor::prompt() {
  said_ += "\r\n  \r>>";
  enter(&Monitor::onCommandLine);
}

void Monitor::onCommandLine(char byte) {
  if (byte == '\r') {
    // The line leaves gathered_ first, because execute changes the state and enter would clear the
    // text being read.
    execute(std::exchange(gathered_, {}));
  } else if (byte == abortMark || byte == killLine) {
    prompt();
  } else if (byte == '\b' && !gathered_.empty()) {
    gathered_.pop_back();
    said_ += "\b \b";
  } else if (byte >= ' ') {
    gathered_ += byte;
    said_ += byte;
  }
}

void Monitor::execute(std::string_view line) {
  dos::Scanner scanner(line);
  std::string_view command;
  scanner.read(command);
  const std::string_view arguments = dos::trim(scanner.rest());

  if (command == "bwr" || command == "brd") {
    writing_ = command == "bwr";
    // Until a header sets a count, blocks are acknowledged but store nothing.
    remaining_ = 0;
    said_ += "\r\nbinary\r";
    enter(&Monitor::onBinary);
  } else if (command == "ld2") {
    wantedFile_ = arguments;
    dos::appendFormat(said_, "\r\nS-format %s load start\r\n", arguments.empty() ? "data" : "file");
    enter(arguments.empty() ? &Monitor::onRecords : &Monitor::onFileRequest);
  } else {
    if (command == "sr") {
      setRegister(arguments);
    } else if (!command.empty()) {
      said_ += "\r\ncommands: bwr, brd, ld2 [file], sr [register value]";
    }
    prompt();
  }
}

void Monitor::setRegister(std::string_view arguments) {
  dos::Scanner scanner(arguments);
  std::string_view name;
  std::int64_t value = 0;
  if (!scanner.read(name)) {
    for (const auto& [each, held] : registers_) dos::appendFormat(said_, "\r\n%s=%08x", each, held);
  } else if (const auto known = registers_.find(name);
             known != registers_.end() && scanner.readInteger(value, 16)) {
    known->second = static_cast<std::uint32_t>(value);
  } else {
    said_ += "\r\nsr epc|gp|sp <hex>";
  }
}

void Monitor::onBinary(char byte) {
  if (byte == headerMark) {
    enter(&Monitor::onHeader);
  } else if (byte == blockMark && writing_) {
    enter(&Monitor::onBlock);
  } else if (byte == blockMark) {
    sendBlock();
  } else if (byte == 'Y' && !writing_) {
    // Only a confirmed block moves the address on, so another blockMark without 'Y' sends the same
    // block again.
    address_ += blockSize;
  } else if (byte == '\r' || byte == abortMark) {
    said_ += "end binary\r";
    prompt();
  }
}

void Monitor::onHeader(char byte) {
  // Address, then count, both big-endian. Marks have no meaning here, so either may contain 0x01
  // or 0x02.
  gathered_ += byte;
  if (gathered_.size() < headerSize) return;
  address_ = dos::loadBe32(dos::asBytes(gathered_), 0);
  remaining_ = dos::loadBe32(dos::asBytes(gathered_), 4);
  enter(&Monitor::onBinary);
}

void Monitor::onBlock(char byte) {
  if (gathered_.size() < blockSize) {
    gathered_ += byte;
    return;
  }
  // Damage comes before the sum is taken, so a sound block no longer matches: the answer is 'N'
  // and address_ stays for another try.
  if (spoilsBlock()) gathered_[0] ^= 1;
  const dos::ByteView block = dos::asBytes(gathered_);
  const bool good = sumOf(block) == byte;
  if (good) {
    // Blocks are always full on the line, and the count cuts the last one: of 3000 bytes the first
    // block stores 2048 and the second 952.
    const std::uint32_t count = std::min(remaining_, blockSize);
    store(address_, block.first(count));
    address_ += count;
    remaining_ -= count;
  }
  said_ += good ? 'Y' : 'N';
  enter(&Monitor::onBinary);
}

void Monitor::sendBlock() {
  dos::Bytes block = memory(address_, blockSize);
  const char sum = sumOf(block);
  // Damaged after the sum was taken, so that the receiver can notice.
  if (spoilsBlock()) block[0] ^= 1;
  said_.append(dos::asText(block)) += sum;
}

bool Monitor::spoilsBlock() {
  // With spoilEvery at 3, blocks 3, 6 and 9 are damaged. Blocks sent again count too.
  return faults_.spoilEvery > 0 && ++blocks_ % faults_.spoilEvery == 0;
}

void Monitor::onFileRequest(char byte) {
  if (byte == 'F') {
    said_.append(wantedFile_) += '\r';
    enter(&Monitor::onRecords);
  } else if (byte == abortMark || byte == '\r') {
    prompt();
  }
}

void Monitor::onRecords(char byte) {
  if (byte == abortMark || byte == '\r') {
    prompt();
  } else if (byte != '\n') {
    gathered_ += byte;
  } else if (const std::string line = std::exchange(gathered_, {}); line != "G") {
    // A line holding just G does not get here and has no reply.
    loadRecord(line);
  }
}

void Monitor::loadRecord(std::string_view line) {
  const auto record = parseSRecord(dos::trim(line));
  if (!record) {
    said_ += "bad record";
    prompt();
    return;
  }
  // Each record that parses is acknowledged, even of a kind that stores nothing. A start record
  // then sets epc and ends the load.
  said_ += "N\n";
  if (record->kind == SRecord::Kind::data) store(record->address, record->data);
  if (record->kind == SRecord::Kind::start) {
    registers_["epc"] = record->address;
    prompt();
  }
}

}  // namespace monitor
