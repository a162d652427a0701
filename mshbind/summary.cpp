/*
 * Prints the input list, the facts of one model and the section sizes of the finished file as
 * aligned text. The functions change no record: two write to the stream they are given, and
 * printModelSummary writes to the context's verbose stream. The list and the file summary both
 * take their totals from totalCounts, so they agree when given the same objects.
 */
#include "mshbind/summary.h"

namespace mshbind {

void printInputList(dos::Output& stream, std::span<const ObjectRecord> objects) {
  stream.print("\tInput MSHs      : %u object(s)\n", objects.size());
  for (std::size_t index = 0; index < objects.size(); ++index) {
    stream.print("\t\tMSH[%2d] = \"%s\"\n", index, objects[index].name);
  }
  const Counts total = totalCounts(objects);
  stream.print("\tTotal primitives: %5u\n", total.polygons);
  stream.print("\tTotal vertices  : %5u\n", total.vertices);
  stream.print("\tTotal normals   : %5u\n", total.normals);
}

void printModelSummary(toollib::Context& context, std::size_t index, const ObjectRecord& object,
                       const Range& range) {
  dos::Output& stream = context.verboseStream;
  stream.print("[%u] =============== MSH ==============\n", index);
  // The path prefix and the PLY name print with nothing between them, so the prefix stands before
  // the first name only. An object without a group file shows "(null)".
  stream.print("   MSH files   : %s%s, %s, %s\n",
               dos::pathPrefix(toollib::pathFull(context, object.mshPath)), object.plyName,
               object.matName, object.grpName.value_or("(null)"));
  for (std::size_t texture = 0; texture < object.textureNames.size(); ++texture) {
    stream.print("\tTEX[%d] = %s\n", texture, object.textureNames[texture]);
  }
  stream.print("   POLYGON     : %5u\n", object.counts.polygons);
  stream.print("   VERTEX      : %5u\n", object.counts.vertices);
  stream.print("   NORMAL      : %5u\n", object.counts.normals);
  stream.print("   MATERIAL    : %5u\n", object.counts.materials);

  const Placement& placement = object.placement;
  // The exponent decides whether the line appears, but the multiplier is what it shows.
  if (placement.scaleExponent != 0) stream.print("   Scale       : %5g\n", placement.multiplier);
  // One coordinate other than zero is enough to print all three, as in (0, 5, 0).
  if (const auto [x, y, z] = placement.translation; x != 0 || y != 0 || z != 0) {
    stream.print("   Translation : (%d, %d, %d)\n", x, y, z);
  }
  const auto& [low, high] = range;
  stream.print("   Range       : (%ld, %ld, %ld)-(%ld, %ld, %ld)\n", low[0], low[1], low[2],
               high[0], high[1], high[2]);
}

void printFileSummary(dos::Output& stream, std::string_view outputName,
                      std::span<const ObjectRecord> objects, const GmfSizes& sizes,
                      const PacketCensus& census) {
  constexpr std::size_t ruleLength = 40;
  const Counts total = totalCounts(objects);
  stream.write("================= GMF ==================\n");
  stream.print("   Output GMF  : %s\n", outputName);
  // The header has a size but no count, so the count column stays blank.
  stream.print("   GMF header  :       (%6ld bytes)\n", GmfSizes::header);
  stream.print("   Objects     : %5ld (%6ld bytes)\n", objects.size(), sizes.table);
  // Each polygon becomes one packet, so the polygon total is also the number of packets.
  stream.print("   Primitives  : %5u (%6ld bytes)\n", total.polygons, sizes.packets);
  census.print(stream);
  stream.print("   Vertices    : %5u (%6ld bytes)\n", total.vertices, sizes.vertices);
  stream.print("   Normals     : %5u (%6ld bytes)\n", total.normals, sizes.normals);
  toollib::filePutChars(stream, '-', ruleLength);
  // The newline in front ends the row of dashes. The total includes the fixed header: sections of
  // 28, 400, 80 and 80 bytes give 600 with its 12.
  stream.print("\nTotal file size:        %6ld bytes\n", sizes.total());
}

}  // namespace mshbind
