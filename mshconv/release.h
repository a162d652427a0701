// The core exists in two releases: 2.81 is the mshconv program, and 2.7 runs inside mshconvw.
// Everything in which they differ is told here, as data.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "toollib/context.h"

namespace mshconv {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb defaultGrey{200, 200, 200};

struct Release {
  std::string_view version;       ///< In the banner and the usage.
  std::string_view shortVersion;  ///< In the header comments of the files written.
  std::string_view buildDate;

  // Options

  std::span<const std::string_view> missingOptions;
  std::string_view quadUsage;  ///< The usage's line for -quad.
  bool pairsTriangles;         ///< Otherwise -quad2 takes no angle and works as -quad does.

  // Colours

  bool paletteOpensWithGrey;          ///< An entry for DXF colour 0 that is never handed out.
  std::array<Rgb, 8> primaryColours;  ///< The first entries that are handed out.
  bool coloursLast;  ///< A number keeps its entry in later files; otherwise it takes a new one.
  bool colourTablePerFile;  ///< Otherwise the table is built once, before the first file.

  // Reading

  bool pairsReturns;  ///< Two returns that end the first line end each line; otherwise two lines.
  bool dedupesExactCorners;  ///< Otherwise repeated corners are only removed under -e.
  bool dedupesLongOutlines;  ///< Otherwise an outline of four or more distinct corners stays whole.

  // Results

  bool countsBackCopies;      ///< In the statistics' triangle and quadrangle lines, under -dup.
  bool normalsFallBackLasts;  ///< A file that fell back to -n takes the later files along.
  bool writesGroups;          ///< Otherwise the GRP file is empty and its header names no options.

  // Failures

  bool lostFaceFails;  ///< Otherwise a drawing counts as converted once its files are written.
  std::string_view cannotOpen;     ///< A format for the name.
  bool syntaxErrorQuotesText;      ///< Whether the offending value ends the message.
  std::string_view outputIsInput;  ///< A text of its own for that refusal, or empty.
  std::string (*describeAllocFailure)(const toollib::AllocRequest&, const toollib::AllocStats&);
  std::optional<int> fatalCode;  ///< The one result of every fatal error, if there is only one.
};

extern const Release release281;
extern const Release release27;

}  // namespace mshconv
