// Raw memory images between files and the board: the work of mpoke and mdump.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/dos/byte_order.h"
#include "platform/dos/input_file.h"
#include "qrvcons/board.h"

namespace qrvcons {

struct Poke {
  std::string_view name;
  std::string_view address;  ///< Hexadecimal, still to be checked.
};

struct Dump {
  std::string_view filename;
  std::uint32_t address;
  std::uint32_t size;
};

/// Loads the files in one stay in binary mode.
Result poke(Board& board, std::span<const Poke> files);

/// The command: up to 20 pairs of a name and an address.
Result ld_auto(Board& board, std::string_view text);

/// None unless there is a name, and address and size are hexadecimal numbers that fit.
std::optional<Dump> parseDump(std::string_view name, std::string_view address,
                              std::string_view size);

/// Saves memory into the file. `beforehand` runs once the file is known to be writable.
Result dump(Board& board, const Dump& request, const std::function<void()>& beforehand = {});

/// The command: a name, an address and a size.
Result save_auto(Board& board, std::string_view text);

/// A whole file, or none after a message. Reading ahead means that no transfer has to stop short
/// of what its header announced.
/// It must be a regular file, as its size is sent first.
std::optional<dos::Bytes> readImage(Board& board, std::string_view name, dos::InputFile& file);

}  // namespace qrvcons
