// What a fuzz entry defines, and what it needs to feed a program that reads files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/byte_order.h"
#include "platform/dos/program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

/// Writes a file into a scratch directory, which the first call makes the current one.
void writeFile(std::string_view name, dos::ByteView content);

/// Cuts `content` at its form feeds, and writes one piece to each file. The last takes the rest.
void writeFiles(const std::vector<std::string_view>& names, dos::ByteView content);

/// Runs a program in this process, drops what it prints, and returns its code.
int run(const dos::Program& program, const std::vector<std::string>& arguments);

}  // namespace fuzz
