#include "mshconv/dxf_reader.h"

#include <cstdlib>

#include "mshconv/exit_codes.h"
#include "mshconv/recent_reals.h"
#include "platform/dos/scanner.h"

namespace mshconv {
namespace {

namespace codes {
constexpr std::int32_t marker = 0;
constexpr std::int32_t name = 2;
constexpr std::int32_t layer = 8;
constexpr std::int32_t firstX = 10;
constexpr std::int32_t firstY = 20;
constexpr std::int32_t firstZ = 30;
constexpr std::int32_t lastZ = 39;
constexpr std::int32_t colour = 62;
constexpr std::int32_t flags = 70;
constexpr std::int32_t firstFaceNumber = 71;
constexpr std::int32_t lastFaceNumber = 74;
constexpr std::int32_t lastInteger = 79;
}  // namespace codes

/// The flags of a VERTEX that is a face of a polyface mesh.
constexpr std::int32_t meshFaceFlags = 128;

/// Somewhere that the file must not end.
struct Place {
  std::string_view name;
  int exitCode;
};

constexpr Place inSection{"SECTION", exitCodes::endInSection};
constexpr Place inTables{"TABLES", exitCodes::endInTables};
constexpr Place inEntities{"ENTITIES", exitCodes::endInEntities};
constexpr Place inBlocks{"BLOCKS", exitCodes::endInBlocks};
constexpr Place inFace{"3DFACE", exitCodes::endInFace};
constexpr Place inPolyline{"POLYLINE", exitCodes::endInPolyline};

/// A corner of a mesh face as the file gives it: counted from 1, and negative for a hidden edge.
struct FaceNumber {
  std::int64_t value = 0;
  std::uint64_t line = 0;
};

using FaceNumbers = std::array<FaceNumber, 4>;

constexpr std::string_view markerTrace = "\t/%s/\tline=%ld\n";

/// Each read_ function starts on the group that opens its section or entity. Those of entities end
/// on the first group that is not theirs.
class DxfReader {
 public:
  DxfReader(const Run& run, GroupReader& groups, DrawingListener& listener, PointLog& points)
      : run_(run),
        groups_(groups),
        listener_(listener),
        points_(points),
        replays_(!isFirstPass() && points.keepsPoints()) {}

  void readSections() {
    do {
      next(inSection);
      if (atMarker()) traceFirstPass("\t/%6s/\tline=%ld\n");
      if (at("SECTION")) readSection();
    } while (!at("EOF"));
  }

 private:
  void readSection() {
    next(inSection);
    if (groups_.code() != codes::name) {
      groups_.syntaxError(inSection.name, groups_.line(), groups_.value());
    }
    traceFirstPass(markerTrace);
    if (groups_.value() == inTables.name) {
      read_tables();
    } else if (groups_.value() == inEntities.name) {
      read_entities();
    } else if (groups_.value() == inBlocks.name) {
      read_blocks();
    }
  }

  void read_tables() {
    for (next(inTables); !at("ENDSEC"); next(inTables)) {
      if (!at("TABLE")) continue;
      next(inTables);
      if (groups_.code() == codes::name && groups_.value() == "LAYER") warnIgnored();
    }
    traceFirstPass(markerTrace);
  }

  void read_entities() {
    next(inEntities);
    while (!at("ENDSEC")) {
      if (at(inFace.name)) {
        trace(markerTrace);
        read_3dface();
      } else if (at(inPolyline.name)) {
        trace(markerTrace);
        read_polyline();
      } else {
        if (at(inBlocks.name)) {
          read_blocks();
        } else if (atMarker()) {
          warnIgnored();
        }
        next(inEntities);
      }
    }
    trace(markerTrace);
  }

  /// A block's faces join the model where they were drawn: nothing is inserted anywhere.
  void read_blocks() {
    next(inBlocks);
    while (!at("ENDSEC")) {
      if (at(inFace.name)) {
        traceFirstPass(markerTrace);
        read_3dface();
        continue;
      }
      if (at("BLOCK")) {
        traceFirstPass("\t/%s/\t\tline=%ld\n");
      } else if (at("ENDBLK")) {
        traceFirstPass(markerTrace);
      } else if (atMarker()) {
        warnIgnored();
      }
      next(inBlocks);
    }
    traceFirstPass(markerTrace);
  }

  void read_3dface() {
    listener_.beginFace();
    Vector3 point;
    for (next(inFace); !atMarker(); next(inFace)) {
      const std::int32_t code = groups_.code();
      if (takeCoordinate(point, inFace.name)) {
        if (code >= codes::firstZ) listener_.faceCorner(drawnPoint(point));
      } else if (code == codes::colour) {
        takeColour();
      } else if (code == codes::layer) {
        if (isFirstPass()) run_.trace("\t\tLayer = \"%s\"\n", groups_.value());
      } else if (code != codes::flags) {
        run_.trace("\t\tunknown \"%s\" code=%d\n", groups_.value(), code);
      }
    }
    listener_.endFace();
  }

  void read_polyline() {
    listener_.beginPolyline();
    Vector3 point;
    std::size_t points = 0;
    bool isMesh = false;
    next(inPolyline);
    while (!at("SEQEND")) {
      FaceNumbers numbers;
      if (!at("VERTEX")) {
        takePolylineColour();
        next(inPolyline);
      } else if (read_vertex(point, numbers)) {
        ++points;
        listener_.polylinePoint(drawnPoint(point));
      } else {
        isMesh = true;
        listener_.meshFace(resolve(numbers, points));
      }
    }
    traceFirstPass(markerTrace);
    do {
      next(inPolyline);
    } while (groups_.code() >= codes::flags && groups_.code() <= codes::lastInteger);
    if (!isMesh) listener_.endOutline();
  }

  /// True for a point, and false for a face of a mesh.
  bool read_vertex(Vector3& point, FaceNumbers& numbers) {
    numbers.fill({0, groups_.line()});
    bool isPoint = true;
    for (next(inPolyline); !atMarker(); next(inPolyline)) {
      const std::int32_t code = groups_.code();
      if (code == codes::flags) {
        isPoint = dos::toLong(groups_.value()) != meshFaceFlags;
      } else if (code >= codes::firstFaceNumber && code <= codes::lastFaceNumber) {
        numbers[code - codes::firstFaceNumber] = {takeFaceNumber(), groups_.line()};
      } else if (!takeCoordinate(point, "VERTEX")) {
        takePolylineColour();
      }
    }
    return isPoint;
  }

  /// A face number of no digits would read as 0, which is a triangle's last corner.
  /// Read as wide as it is kept, so that a number too large for any vertex shows as written.
  [[nodiscard]] std::int64_t takeFaceNumber() const {
    std::int64_t value = 0;
    if (!dos::Scanner(groups_.value()).read(value) && !run_.options.ignorePolylines) {
      groups_.syntaxError("VERTEX", groups_.line(), groups_.value());
    }
    return value;
  }

  [[nodiscard]] MeshFace resolve(FaceNumbers numbers, std::size_t points) const {
    if (numbers[3].value == 0) numbers[3] = numbers[2];
    MeshFace face{};
    for (std::size_t k = 0; k < face.size(); ++k) {
      face[k] = static_cast<std::size_t>(std::abs(numbers[k].value) - 1);
      if (face[k] >= points && !run_.options.ignorePolylines) {
        groups_.syntaxError("VERTEX", numbers[k].line, std::to_string(numbers[k].value));
      }
    }
    return face;
  }

  /// False when the group is no coordinate. The second pass reads the numbers only when the first
  /// did not keep the points.
  bool takeCoordinate(Vector3& point, std::string_view entity) {
    const std::int32_t code = groups_.code();
    if (code < codes::firstX || code > codes::lastZ) return false;
    if (replays_) return true;
    const double value = reals_.toDouble(groups_.value());
    if (!std::isfinite(value)) groups_.syntaxError(entity, groups_.line(), groups_.value());
    (code < codes::firstY ? point.x : code < codes::firstZ ? point.y : point.z) = value;
    return true;
  }

  DrawnPoint drawnPoint(Vector3 point) {
    if (replays_) return points_.replay();
    const Vector3 position = run_.options.axes.toModel(point);
    if (isFirstPass()) points_.record(position);
    return {position, noIndex};
  }

  void takeColour() {
    if (run_.options.singleColour) return;
    listener_.colour(static_cast<std::int16_t>(dos::toLong(groups_.value())));
  }

  void takePolylineColour() {
    if (groups_.code() == codes::colour && !run_.options.ignorePolylines) takeColour();
  }

  /// Warnings for one name overwrite each other on a terminal.
  void warnIgnored() {
    if (!isFirstPass() || !run_.state.verbose) return;
    const std::string_view name = groups_.value();
    run_.err().print("WARNING: %10s is ignored (line=%6ld)%c", name, groups_.line(),
                     name == lastWarned_ ? '\r' : '\n');
    lastWarned_ = name;
  }

  void next(const Place& place) {
    if (groups_.get_group()) return;
    run_.fail(place.exitCode, "Unexpected EOF: %s \"%s\" line=%ld\n", place.name, groups_.value(),
              groups_.line());
  }

  [[nodiscard]] bool atMarker() const { return groups_.code() == codes::marker; }
  [[nodiscard]] bool at(std::string_view name) const {
    return atMarker() && groups_.value() == name;
  }
  [[nodiscard]] bool isFirstPass() const { return groups_.pass() == Pass::first; }

  void trace(std::string_view pattern) const {
    run_.trace(pattern, groups_.value(), groups_.line());
  }

  void traceFirstPass(std::string_view pattern) const {
    if (isFirstPass()) trace(pattern);
  }

  const Run& run_;
  GroupReader& groups_;
  DrawingListener& listener_;
  PointLog& points_;
  bool replays_;  // the points, in a second pass, rather than read their numbers
  RecentReals reals_;
  std::string lastWarned_;
};

}  // namespace

void read_dxf(const Run& run, GroupReader& groups, DrawingListener& listener, PointLog& points) {
  DxfReader(run, groups, listener, points).readSections();
}

}  // namespace mshconv
