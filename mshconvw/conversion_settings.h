// The settings of one conversion, and the converter's command line that stands for them.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace mshconvw {

/// How the drawing's axes map to the model's, in the order of the form's list.
inline constexpr std::array<std::string_view, 8> axisWords{"-Y-Z", "-Y+Z", "+Y-Z", "+Y+Z",
                                                           "-Z-Y", "-Z+Y", "+Z-Y", "+Z+Y"};

/// A line of one of the form's lists, and the option that it sends, if any.
struct ListChoice {
  std::string_view label;
  std::string_view option;
};

inline constexpr std::array<ListChoice, 3> polygonStyles{
    {{"Triangulate", ""}, {"Inhibit to triangulate", "-quad"}, {"Quadrangulate", "-quad3"}}};

inline constexpr std::array<ListChoice, 5> polygonAttributes{{{"Standard", ""},
                                                              {"Back-face", "-back"},
                                                              {"No-back-clip", "-both"},
                                                              {"Double", "-dup"},
                                                              {"No normals", "-n"}}};

/// The initial values are those of a new form.
struct ConversionSettings {
  int red = 200;
  int green = 200;
  int blue = 200;
  std::string colorTablePath;
  bool dumpUndefinedColors = true;
  int maxPolygons = 10000;
  int autofacetAngle = 180;
  int styleIndex = 0;  ///< Into polygonStyles.
  bool smoothShading = false;
  float scale = 1;
  std::array<float, 3> translation{};
  float vertexError = 0;
  bool autoResize = false;
  int attributeIndex = 0;  ///< Into polygonAttributes.
  bool ignorePolylines = false;
  bool polylinesAsLines = false;
  bool reduceNormals = false;
  int coordinateIndex = 1;  ///< Into axisWords.
};

/// The words that follow the converter's name.
std::vector<std::string> conversionArguments(const ConversionSettings& settings,
                                             const std::string& outputPath,
                                             const std::string& dxfPath);

/// Whether the chosen name is the drawing, or one of the set's four files would be the drawing or
/// the colour table.
bool outputReplacesInput(const ConversionSettings& settings, std::string_view outputPath,
                         std::string_view dxfPath);

}  // namespace mshconvw
