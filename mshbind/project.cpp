/*
 * Reads a project as a header line, a title line and then one ID and model name per line, and
 * hands the IDs out to object records. The first two lines must be consumed before the entries,
 * and an empty line view ends the list. Records are matched by base name without regard to case,
 * so the order of entries decides which of several namesakes gets which ID.
 */
#include "mshbind/project.h"

#include <algorithm>

#include "mshbind/failure.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshbind {
namespace {

using namespace toollib;

constexpr std::int32_t firstProjectVersion = 940401;

void checkPrjHeader(FileRec& file) {
  const std::string_view line = fileGetLine(file);
  dos::Scanner scanner(line);
  if (!scanner.literal("@PRJ")) {
    fatalError(file.context, exitCodes::notAProject, errorMessages::wrongKind.format, file.path(),
               "PRJ");
  }
  if (dos::toLong(scanner.rest()) < firstProjectVersion) {
    reportWarning(file.context, errorMessages::badVersion.format, file.path(), line);
  }
}

}  // namespace

std::vector<ProjectEntry> readProjectEntries(Context& context, std::string_view name) {
  const FilePtr file = fileOpen(context, name, OpenMode::readText);
  checkPrjHeader(*file);
  fileGetLine(*file);  // the title

  std::vector<ProjectEntry> entries;
  const Quietly untilTheEnd(context, errorMessages::eofAtLine);
  for (std::string_view line; !(line = fileGetLine(*file)).empty();) {
    std::int64_t id = 0;
    std::string_view model;
    // A line that does not scan as a number and a name is passed over without a message.
    if (!dos::Scanner(line).read(id, model)) continue;
    // The ID is scanned as 64 bits so that the narrowing below cannot change it: 2147483647 is
    // kept, 2147483648 is refused.
    if (!std::in_range<std::int32_t>(id)) {
      badData(*file, dos::format("the ID %s does not fit in 32 bits", std::to_string(id)));
    }
    entries.push_back({static_cast<std::int32_t>(id), std::string(model)});
  }
  return entries;
}

void readPrj(Context& context, std::string_view name, std::span<ObjectRecord> objects) {
  for (const ProjectEntry& entry : readProjectEntries(context, name)) {
    const std::string base = pathBaseNoExt(entry.model);
    // A record that has received its ID no longer matches, so a second entry of the same name goes
    // to the next namesake.
    const auto object = std::ranges::find_if(objects, [&](const ObjectRecord& candidate) {
      return candidate.id == noId && dos::equalsIgnoreCase(candidate.name, base);
    });
    if (object != objects.end()) object->id = entry.id;
  }
}

}  // namespace mshbind
