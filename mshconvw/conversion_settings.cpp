/*
 * Turns the form's settings into the converter's argument words, and checks beforehand whether a
 * run would overwrite its own input. List settings are stored as indices and looked up in the
 * header's tables with at(), so an index outside its table throws std::out_of_range.
 */
#include "mshconvw/conversion_settings.h"

#include <algorithm>

#include "mshconvw/number_text.h"
#include "platform/dos/file_system.h"
#include "platform/dos/path.h"

namespace mshconvw {

std::vector<std::string> conversionArguments(const ConversionSettings& settings,
                                             const std::string& outputPath,
                                             const std::string& dxfPath) {
  std::vector<std::string> words;
  // The views are copied into strings within the call, so temporary texts may be passed.
  const auto add = [&](std::initializer_list<std::string_view> more) {
    words.insert(words.end(), more.begin(), more.end());
  };
  // A list choice with an empty option adds no word: style 0 sends nothing, style 1 sends "-quad".
  const auto addOption = [&](std::string_view option) {
    if (!option.empty()) words.emplace_back(option);
  };
  const auto& [x, y, z] = settings.translation;
  const std::string_view attribute = polygonAttributes.at(settings.attributeIndex).option;

  add({"-o", outputPath});
  add({"-col", int_text(settings.red), int_text(settings.green), int_text(settings.blue)});
  if (!settings.colorTablePath.empty()) add({"-cf", settings.colorTablePath});
  if (settings.dumpUndefinedColors) add({"-cl"});
  add({"-max", int_text(settings.maxPolygons)});
  addOption(polygonStyles.at(settings.styleIndex).option);
  // The angle is sent only along with smooth shading.
  if (settings.smoothShading) add({"-s", "-a", int_text(settings.autofacetAngle)});
  add({"-sc", float_text(settings.scale)});
  add({"-t", float_text(x), float_text(y), float_text(z)});
  add({"-e", float_text(settings.vertexError)});
  if (settings.autoResize) add({"-auto"});
  // "-n" goes after the polyline options and the other attributes before them, so at most one of
  // the two tests adds a word: index 1 puts "-back" here, index 4 puts "-n" below.
  if (attribute != "-n") addOption(attribute);
  if (settings.ignorePolylines) add({"-nopl"});
  if (settings.polylinesAsLines) add({"-line"});
  if (attribute == "-n") addOption(attribute);
  if (settings.reduceNormals) add({"-r"});
  add({axisWords.at(settings.coordinateIndex), dxfPath});
  return words;
}

bool outputReplacesInput(const ConversionSettings& settings, std::string_view outputPath,
                         std::string_view dxfPath) {
  constexpr std::array extensions{"msh", "ply", "mat", "grp"};
  // The name is tried as given first, since "a.dxf" as output would match none of the four derived
  // names.
  return dos::wouldReplace(outputPath, dxfPath) ||
         std::any_of(extensions.begin(), extensions.end(), [&](const char* extension) {
           // With "part.msh" chosen, a colour table at "part.mat" in the same folder is caught on
           // the third extension.
           const std::string output = dos::withExtension(outputPath, extension);
           return dos::wouldReplace(output, dxfPath) ||
                  dos::wouldReplace(output, settings.colorTablePath);
         });
}

}  // namespace mshconvw
