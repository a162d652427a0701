/*
 * Works out what a save of several documents will do, without writing anything itself. planSave
 * goes through the requests in order and collects a step for each, either a conversion or a patch
 * of the origins. The first conflict ends it with a message in place of the plan, and the steps
 * found so far are dropped.
 */
#include "pxmedit/save_plan.h"

#include <array>

#include "platform/dos/file_system.h"
#include "platform/dos/path.h"
#include "pxmedit/codecs/formats.h"
#include "pxmedit/resource.h"

namespace pxmedit {
namespace {

// The origins are left out of the comparison, and of the CLUT ids only the count matters.
bool onlyOriginsDiffer(const codecs::ConversionParams& a, const codecs::ConversionParams& b) {
  return a.type == codecs::ImageType::pxm && b.type == a.type && a.depth == b.depth &&
         a.clutIds.size() == b.clutIds.size() && a.translucent == b.translucent &&
         a.transparentBlack == b.transparentBlack;
}

SavePlan refuse(int message, std::string_view path) {
  return {classlib::formatString(loadString(message), path)};
}

}  // namespace

std::string extensionOf(codecs::ImageType type) {
  // The order must match typeIndex; `at` throws for an index past the end.
  constexpr std::array ids{IDS_EXT_BMP, IDS_EXT_PXM, IDS_EXT_PICT, IDS_EXT_RGB};
  return loadString(ids.at(typeIndex(type)));
}

std::string outputName(std::string_view sourcePath, codecs::ImageType type) {
  return dos::withExtension(dos::pathBase(sourcePath), extensionOf(type));
}

SavePlan planSave(std::span<const SaveRequest> requests) {
  SavePlan plan;
  for (const SaveRequest& request : requests) {
    // The output is looked up as an input is, so that "a.pxm" means the source "A.PXM".
    if (dos::sameFile(request.outputPath, request.sourcePath)) {
      if (!onlyOriginsDiffer(request.source, request.target)) {
        return {codecs::identicalFilesMessage(request.sourcePath)};
      }
      plan.steps.push_back({SaveAction::patchOrigins, request});
      continue;
    }
    for (const SaveRequest& other : requests) {
      if (dos::wouldReplace(request.outputPath, other.sourcePath)) {
        return refuse(IDS_OUTPUT_IS_OPEN, request.outputPath);
      }
      // A request is skipped against itself here, as its output would always match its own.
      if (&other != &request && dos::sameOutput(request.outputPath, other.outputPath)) {
        return refuse(IDS_SAME_OUTPUT, request.outputPath);
      }
    }
    plan.steps.push_back({SaveAction::convert, request});
    // Patched files add no rows.
    plan.totalRows += request.source.height;
  }
  return plan;
}

}  // namespace pxmedit
