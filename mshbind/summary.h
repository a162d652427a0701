// The lists and totals that -v and -info print.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "mshbind/packet_census.h"

namespace mshbind {

/// The bytes in each section of a GMF file.
struct GmfSizes {
  static constexpr std::uint64_t header = 12;

  [[nodiscard]] std::uint64_t total() const {
    return header + table + packets + vertices + normals;
  }

  std::uint64_t table = 0;
  std::uint64_t packets = 0;
  std::uint64_t vertices = 0;
  std::uint64_t normals = 0;
};

/// In verbose mode, a line that tells what is going on, for the next one to overwrite.
template <typename... Args>
void showProgress(toollib::Context& context, std::string_view pattern, const Args&... args) {
  if (context.verboseMode) context.errorStream.print(pattern, args...);
}

void printInputList(dos::Output& stream, std::span<const ObjectRecord> objects);

void printModelSummary(toollib::Context& context, std::size_t index, const ObjectRecord& object,
                       const Range& range);

void printFileSummary(dos::Output& stream, std::string_view outputName,
                      std::span<const ObjectRecord> objects, const GmfSizes& sizes,
                      const PacketCensus& census);

}  // namespace mshbind
