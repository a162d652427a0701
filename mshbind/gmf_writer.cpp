#include "mshbind/gmf_writer.h"

#include <utility>

#include "mshbind/failure.h"
#include "mshbind/packet_dump.h"
#include "mshbind/primitives.h"
#include "mshbind/summary.h"

namespace mshbind {
namespace {

using namespace toollib;

constexpr std::uint32_t gmfId = 0x41;
constexpr std::uint32_t relativeOffsets = 0;  // the header's flags
constexpr std::uint64_t objectEntrySize = 28;

/// A row of the object table. Offsets count from the start of the table.
struct ObjectEntry {
  std::uint32_t vertexOffset;
  std::uint32_t vertexCount;
  std::uint32_t normalOffset;
  std::uint32_t normalCount;
  std::uint32_t primitiveOffset;
  std::uint32_t primitiveCount;
  std::int32_t scaleExponent;
};

std::array<std::uint32_t, 7> entryWords(const ObjectEntry& entry) {
  return {entry.vertexOffset,
          entry.vertexCount,
          entry.normalOffset,
          entry.normalCount,
          entry.primitiveOffset,
          entry.primitiveCount,
          static_cast<std::uint32_t>(entry.scaleExponent)};
}

void fillObjectEntry(const ObjectRecord& object, ObjectEntry& entry) {
  entry = {.vertexCount = static_cast<std::uint32_t>(object.counts.vertices),
           .normalCount = static_cast<std::uint32_t>(object.counts.normals),
           .primitiveCount = static_cast<std::uint32_t>(object.counts.polygons),
           .scaleExponent = object.placement.scaleExponent};
}

/// Returns the size of the records in bytes.
std::uint64_t writeVectors(FileRec& file, const BigArray<Vector>& vectors) {
  const std::uint64_t start = file.pos;
  bigArrayWrite(vectors, file, [](const Vector& vector) {
    const auto field = [&](std::size_t axis) -> std::uint32_t {
      return static_cast<std::uint16_t>(vector[axis]);
    };
    return std::array{field(0) | field(1) << 16, field(2)};
  });
  return file.pos - start;
}

/// One GMF file while it is being written.
class GmfData {
 public:
  GmfData(Context& context, const Settings& settings, std::span<ObjectRecord> objects)
      : context_(context),
        objects_(objects),
        vram_(vramOf(settings.layout)),
        table_(bigArrayNew<ObjectEntry>(context, objects.size(), "GmfData.objtbl").value()) {}

  /// Writes nothing yet, so that an earlier file outlives a faulty model.
  void openGmf(std::string_view name) {
    file_ = fileOpen(context_, name, OpenMode::writeBinary);
    for (std::size_t index = 0; index < objects_.size(); ++index) {
      fillObjectEntry(objects_[index], table_[index]);
    }
    sizes_.table = objects_.size() * objectEntrySize;
  }

  /// Reads a model and keeps its packets. Objects must come in order.
  void readModel(std::size_t index) {
    ObjectRecord& object = objects_[index];
    showProgress(context_, "(Reading %s...)        \r", object.plyName);
    Geometry geometry = readGeometry(context_, object);
    showProgress(context_, "\r(Reading %s...)      \r", object.matName);
    const Materials materials = readMatLines(context_, object);
    const Tracked<Texture> textures = readTextures(context_, object, vram_);

    showProgress(context_, "(Writing PRIMITIVES...)\r");
    if (context_.infoLevel > 1) dumpModelHeading(context_.infoStream, object.name);
    table_[index].primitiveOffset = offset();
    sizes_.packets +=
        writePrimitives(context_, {geometry, materials, textures, vram_}, packets_, census_);
    pending_.push_back({std::move(geometry.vertices), std::move(geometry.normals), geometry.range});
  }

  /// Writes the header, an object table that still lacks some offsets, and all the packets.
  void writePackets() {
    filePutLong(gmfId, *file_);
    filePutLong(relativeOffsets, *file_);
    filePutLong(static_cast<std::uint32_t>(objects_.size()), *file_);
    bigArrayWrite(table_, *file_, entryWords);
    packets_.forEachBlock([&](dos::ByteView block) { return filePutBytes(block, *file_); });
  }

  void writeVertices(std::size_t index) {
    showProgress(context_, "(Writing VERTICES...)  \r");
    table_[index].vertexOffset = offset();
    sizes_.vertices += writeVectors(*file_, pending_[index].vertices);

    const Range& range = pending_[index].range;
    if (context_.verboseMode) printModelSummary(context_, index, objects_[index], range);
    if (!range.fitsSixteenBits()) {
      reportWarning(context_, "\"%s\" is out of the QR-V coordinate!\n", objects_[index].name);
    }
  }

  void writeNormals(std::size_t index) {
    showProgress(context_, "(Writing NORMALS...)   \r");
    table_[index].normalOffset = offset();
    sizes_.normals += writeVectors(*file_, pending_[index].normals);
  }

  /// Writes the object table again, now that the offsets are known.
  void closeGmf() {
    if (context_.verboseMode) {
      printFileSummary(context_.verboseStream, file_->name(), objects_, sizes_, census_);
    }
    fileSeek(*file_, GmfSizes::header);
    bigArrayWrite(table_, *file_, entryWords);
    fileClose(std::move(file_));
  }

 private:
  /// What is kept of a model from its packets until its own sections are due.
  struct Pending {
    BigArray<Vector> vertices;
    BigArray<Vector> normals;
    Range range;
  };

  /// Where the next packet or record goes, as the object table says it.
  [[nodiscard]] std::uint32_t offset() const {
    const std::uint64_t bytes = sizes_.total() - GmfSizes::header;
    if (!std::in_range<std::uint32_t>(bytes)) {
      fatalError(context_, exitCodes::badData, "Bad Data: %s: too large for 32-bit offsets\n",
                 file_->path());
    }
    return static_cast<std::uint32_t>(bytes);
  }

  Context& context_;
  std::span<ObjectRecord> objects_;
  Vram vram_;
  BigArray<ObjectEntry> table_;
  FilePtr file_;
  PacketBytes packets_;
  std::vector<Pending> pending_;
  GmfSizes sizes_;
  PacketCensus census_;
};

}  // namespace

void writeGmf(Context& context, const Settings& settings, std::span<ObjectRecord> objects) {
  GmfData gmf(context, settings, objects);
  gmf.openGmf(settings.outputName);
  for (std::size_t index = 0; index < objects.size(); ++index) gmf.readModel(index);
  gmf.writePackets();
  for (std::size_t index = 0; index < objects.size(); ++index) gmf.writeVertices(index);
  for (std::size_t index = 0; index < objects.size(); ++index) gmf.writeNormals(index);
  gmf.closeGmf();
}

}  // namespace mshbind
