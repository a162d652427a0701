#include "modelutil/mshcad/drawing.h"

#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/dos/line_writer.h"

namespace mshcad {
namespace {

using namespace mshformat;

/// The polygon's corners that make a face's four: by type, then plain and reversed. The corners of
/// a quadrangle zigzag, and those of a 3DFACE go round.
constexpr std::array<std::array<std::array<std::size_t, 4>, 2>, 2> cornerOrders{{
    {{{0, 1, 2, 2}, {2, 1, 0, 0}}},
    {{{1, 3, 2, 0}, {0, 2, 3, 1}}},
}};

/// The group codes of each corner's X, Y and Z.
constexpr std::array<std::array<std::string_view, 3>, 4> groupCodes{{
    {" 10\n", " 20\n", " 30\n"},
    {" 11\n", " 21\n", " 31\n"},
    {" 12\n", " 22\n", " 32\n"},
    {" 13\n", " 23\n", " 33\n"},
}};

constexpr std::string_view dxfHeader = "999\nCreated by mshcad\n  0\nSECTION\n  2\nENTITIES\n";
constexpr std::string_view faceHeader = "  0\n3DFACE\n  8\nLayer\n";
constexpr std::string_view dxfTrailer = "  0\nENDSEC\n  0\nEOF\n";

/// A short text, kept in a field wide enough to be copied whole, whatever its length.
template <std::size_t Width>
class ShortText {
 public:
  static constexpr std::size_t width = Width;

  explicit ShortText(std::string_view text) {
    if (text.size() > width) throw std::logic_error("a short text is too long");
    length_ = static_cast<std::uint8_t>(std::ranges::copy(text, text_.begin()).out - text_.begin());
  }

  /// Writes the text, and perhaps more of the field behind it, and returns the text's end.
  char* copyTo(char* out) const {
    std::memcpy(out, text_.data(), width);
    return out + length_;
  }

 private:
  std::array<char, width> text_{};
  std::uint8_t length_;
};

/// A group code or a coordinate ("-d.ddddddE+ddd" at the longest), with its line end.
using GroupLine = ShortText<24>;

/// A coordinate as "%E" writes it, with its line end.
GroupLine pointNumber(float number, std::string_view lineEnd) {
  static constexpr dos::Conversion form{.letter = 'E'};
  std::array<char, dos::maxRealLength> text;
  char* end = dos::writeReal(text.data(), number, form);
  end = std::ranges::copy(lineEnd, end).out;
  return GroupLine({text.data(), end});
}

template <typename ReadLine>
void readSection(std::string_view name, std::int32_t count, dos::Output* progress,
                 ReadLine readLine) {
  int shown = -1;
  for (std::int32_t done = 1; done <= count; ++done) {
    readLine();
    if (const int percent = done * 100 / count; progress && percent > shown) {
      progress->print("%s %d %% done\r", name, percent);
      progress->flush();
      shown = percent;
    }
  }
  if (progress) progress->write("\n");
}

Drawing::Point toPoint(const std::array<double, 3>& vertex) {
  const auto [x, y, z] = vertex;
  return {static_cast<float>(x), static_cast<float>(z), static_cast<float>(0 - y)};  // never -0
}

Drawing::Face toFace(const PolygonLine& polygon, bool reversed) {
  const auto& order = cornerOrders[polygon.type & polygonTypes::mask][reversed ? 1 : 0];
  Drawing::Face face{};
  for (std::size_t corner = 0; corner < face.size(); ++corner) {
    face[corner] = static_cast<std::uint16_t>(polygon.vertices[order[corner]]);
  }
  return face;
}

}  // namespace

Drawing readDrawing(modelutil::SetFile& ply, bool reverse_all, dos::Output* progress) {
  const PlyCounts counts = ply.needPlyCounts();
  if (progress) {
    progress->print("%d vertexes; %d normals; %d polygons\n", counts.vertices, counts.normals,
                    counts.polygons);
  }

  Drawing drawing;
  readSection("vertexes", counts.vertices, progress,
              [&] { drawing.points.push_back(toPoint(ply.needVector())); });
  readSection("normals", counts.normals, progress, [&] { ply.need(); });
  readSection("polygons", counts.polygons, progress, [&] {
    PolygonLine polygon = ply.needPolygon(counts.vertices);
    if (!isFace(polygon.type)) return;
    // An old-form face keeps its corners as written, and is turned over by reversing them.
    if (ply.isOldForm()) swapCorners(polygon);
    drawing.faces.push_back(toFace(polygon, reverse_all != ply.isOldForm()));
  });
  return drawing;
}

void writeDxf(const Drawing& drawing, dos::Output& out) {
  dos::LineWriter lines(out);
  // Several faces meet at a point, so each number is formatted once and copied.
  std::vector<std::array<GroupLine, 3>> numbers;
  numbers.reserve(drawing.points.size());
  const std::string_view end = lines.lineEnd();
  for (const auto& [x, y, z] : drawing.points) {
    numbers.push_back({pointNumber(x, end), pointNumber(y, end), pointNumber(z, end)});
  }
  std::vector<GroupLine> codes;
  for (const auto& cornerCodes : groupCodes) {
    for (const std::string_view code : cornerCodes) codes.emplace_back(lines.ended(code));
  }
  const ShortText<32> header(lines.ended(faceHeader));

  lines.text(lines.ended(dxfHeader));
  for (const Drawing::Face& face : drawing.faces) {
    char* at = header.copyTo(lines.room(header.width + 24 * GroupLine::width));
    for (std::size_t corner = 0; corner < face.size(); ++corner) {
      for (std::size_t axis = 0; axis < 3; ++axis) {
        at = codes[corner * 3 + axis].copyTo(at);
        at = numbers[face[corner]][axis].copyTo(at);
      }
    }
    lines.advance(at);
  }
  lines.text(lines.ended(dxfTrailer));
}

}  // namespace mshcad
