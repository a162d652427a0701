// The kinds of program file that the console loads, taken apart into what goes to the board.
// docs/formats/programs.md has their layouts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/dos/byte_order.h"

namespace qrvcons {

enum class FileType { unknown, sRecords, executable, cpe, coff };

/// This many bytes from the start of a file decide its kind.
inline constexpr std::size_t signatureSize = 8;

FileType filetype(dos::ByteView head);

struct Segment {
  std::uint32_t address;
  dos::ByteView data;     ///< Inside the file's bytes.
  std::string_view name;  ///< Of a COFF section.
};

struct ProgramImage {
  static constexpr std::uint32_t defaultStack = 0x801FFFF0;

  std::vector<Segment> segments;  ///< In the order of sending.
  std::uint32_t pc = 0;
  std::optional<std::uint32_t> gp;
  std::uint32_t sp = defaultStack;
};

/// The program, or the message that says what is wrong with the file.
using ParsedProgram = std::variant<ProgramImage, std::string>;

ParsedProgram parseExecutable(std::string_view name, dos::ByteView file);
ParsedProgram parseCpe(std::string_view name, dos::ByteView file);
ParsedProgram parseCoff(std::string_view name, dos::ByteView file);

}  // namespace qrvcons
