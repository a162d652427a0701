/*
 * Finds a model by its word on the command line and gathers what must be known before its contents
 * are read: file names, texture names, counts and form. The MSH file comes first, since it names
 * the PLY and MAT files whose head lines give the counts. Those files are closed again, and the
 * later readers reopen them through the same openers. A model that isn't found is left to the
 * caller, but a fault in one that is found ends the run.
 */
#include "mshbind/object_record.h"

#include "mshbind/failure.h"
#include "mshformat/mat_lines.h"
#include "mshformat/msh_lines.h"
#include "mshformat/ply_lines.h"
#include "toollib/texture_path.h"

namespace mshbind {
namespace {

using namespace toollib;
using mshformat::FileKind;

std::size_t checkedCount(const FileRec& file, std::int32_t count, std::string_view things) {
  // The test comes before the cast, which would turn a negative count into a huge table size.
  if (!mshformat::isCount(count)) {
    badData(file,
            dos::format("%d %s, but a model can have 0 to %d", count, things, mshformat::maxCount));
  }
  return static_cast<std::size_t>(count);
}

std::string readFileLine(FileRec& file, FileKind kind, int code) {
  const std::string_view line = fileGetLine(file);
  const auto name = mshformat::parseFileLine(line, kind);
  if (!name) syntaxError(file, code, line);
  return std::string(*name);
}

std::vector<std::string> readTextureNames(FileRec& file, std::size_t count) {
  std::vector<std::string> names;
  const Quietly untilTheEnd(file.context, errorMessages::eofAtLine);
  // The size is tested first, so no line is read beyond the last name wanted. Lines that are not
  // texture lines are passed over without being counted.
  for (std::string_view line; names.size() < count && !(line = fileGetLine(file)).empty();) {
    if (const auto name = mshformat::parseTextureLine(line)) names.emplace_back(*name);
  }
  // Too few names is only a warning. If NTEX=3 is followed by two texture lines, the record holds
  // two names, and it is this size, not the 3, that readMaterial checks texture numbers against.
  if (names.size() < count) {
    reportWarning(file.context, "\"NTEX=%d\" may be wrong in \"%s\" line=%ld\n", count,
                  pathBase(file.name()), file.line());
  }
  return names;
}

void readMshHeader(Context& context, ObjectRecord& object) {
  const FilePtr file = fileOpen(context, object.mshPath, OpenMode::readText);
  checkVersionLine(*file, FileKind::msh);
  object.plyName = readFileLine(*file, FileKind::ply, exitCodes::plyNameLine);
  object.matName = readFileLine(*file, FileKind::mat, exitCodes::matNameLine);

  std::string_view line = fileGetLine(*file);
  // The group line is optional. Only when it is present is another line fetched; otherwise the
  // line in hand is already the texture count.
  if (const auto name = mshformat::parseFileLine(line, FileKind::grp)) {
    object.grpName = *name;
    line = fileGetLine(*file);
  }
  const auto count = mshformat::parseTextureCountLine(line);
  if (!count) syntaxError(*file, exitCodes::textureCountLine, line);
  object.textureNames = readTextureNames(*file, checkedCount(*file, *count, "textures"));
}

/// Reads the version line, and warns when it is the old form's.
std::int32_t checkOldForm(FileRec& file, FileKind kind, std::string_view name) {
  const std::int32_t version = checkVersionLine(file, kind);
  if (version == mshformat::versions::oldForm) {
    reportWarning(file.context, "\"%s\" has old version: %s\n", name,
                  mshformat::formatVersionLine(kind, version));
  }
  return version;
}

void readPlyCounts(Context& context, ObjectRecord& object) {
  const FilePtr file = openPly(context, object);
  checkOldForm(*file, FileKind::ply, object.plyName);
  const std::string_view line = fileGetLine(*file);
  const auto counts = mshformat::parsePlyCounts(line);
  if (!counts) syntaxError(*file, exitCodes::plyCountLine, line);
  // readGeometry later reads exactly this many lines of each sort, in the order vertices, normals,
  // polygons.
  object.counts.vertices = checkedCount(*file, counts->vertices, "vertices");
  object.counts.normals = checkedCount(*file, counts->normals, "normals");
  object.counts.polygons = checkedCount(*file, counts->polygons, "polygons");
}

void readMatCount(Context& context, ObjectRecord& object) {
  const FilePtr file = openMat(context, object);
  // The MAT file's version alone decides the form, for polygons as well as materials. An old
  // version in the PLY file leads only to a warning.
  object.oldForm = mshformat::isOldFormModel(checkOldForm(*file, FileKind::mat, object.matName));
  const std::string_view line = fileGetLine(*file);
  const auto count = mshformat::parseCountLine(line);
  if (!count) syntaxError(*file, exitCodes::matCountLine, line);
  object.counts.materials = checkedCount(*file, *count, "materials");
}

ObjectRecord newObjectRecord(Context& context, std::string_view word, const std::string& path,
                             const Placement& placement) {
  ObjectRecord object{.name = pathBaseNoExt(word), .mshPath = path, .placement = placement};
  // The order matters: the PLY and MAT files can be opened only once the MSH header has supplied
  // their names.
  readMshHeader(context, object);
  readPlyCounts(context, object);
  readMatCount(context, object);
  return object;
}

FilePtr openText(Context& context, const ObjectRecord& object, std::string_view name,
                 Extensions extensions, int missingCode) {
  FilePtr file = openInModel(context, object, name, extensions, OpenMode::readText);
  // fatalError does not return, so callers get a file they may use without a null check. The exit
  // code tells which of the two files is missing.
  if (!file) fatalError(context, missingCode, errorMessages::cannotOpen.format, name);
  return file;
}

}  // namespace

// Tries the current form of the name first, then the directories msh and MSH, and takes the first
// file that exists. When there is none it prints a message and returns nothing, so that the caller
// can go on with its other models.
std::optional<ObjectRecord> findModel(Context& context, std::string_view word,
                                      const Placement& placement) {
  const std::string candidate = mkFileName(word, "msh", {"msh", "MSH"});
  for (const std::string_view directory : {"", "msh", "MSH"}) {
    const std::string path = dos::joinPath(directory, candidate);
    if (fileExists(path)) return newObjectRecord(context, word, path, placement);
  }
  context.errorStream.print(errorMessages::cannotOpen.format, candidate);
  return std::nullopt;
}

// Returns null when the file can't be opened and leaves the message to the caller, as openText
// does for the PLY and MAT files.
FilePtr openInModel(Context& context, const ObjectRecord& object, std::string_view name,
                    Extensions extensions, OpenMode mode) {
  FilePtr file = fileOpenExt(context, dos::joinPath(object.directory(), name), extensions, mode);
  if (file) {
    // Messages call the file by its name as seen from the model's directory.
    const std::string opened = std::string(dos::pathPrefix(name)) += pathBase(file->name());
    // `opened` is gone at the end of this block, so the file is given a copy.
    file->storedName = strDup(context, opened);
  }
  return file;
}

FilePtr openPly(Context& context, const ObjectRecord& object) {
  return openText(context, object, object.plyName, {"ply", "PLY"}, exitCodes::plyMissing);
}

FilePtr openMat(Context& context, const ObjectRecord& object) {
  return openText(context, object, object.matName, {"mat", "MAT"}, exitCodes::matMissing);
}

// Must be the first read of a file, as it takes the next line for the version line. A wrong kind
// and an unknown version end the run with different exit codes, so a returned version is one that
// mshformat knows.
std::int32_t checkVersionLine(FileRec& file, FileKind kind) {
  const std::string_view line = fileGetLine(file);
  const auto [fault, version] = mshformat::checkVersionLine(line, kind);
  if (fault == mshformat::VersionFault::wrongKind) {
    fatalError(file.context, exitCodes::wrongKind, errorMessages::wrongKind.format, file.path(),
               mshformat::kindName(kind));
  }
  if (fault == mshformat::VersionFault::unknownVersion) {
    fatalError(file.context, exitCodes::badVersion, errorMessages::badVersion.format, file.path(),
               line);
  }
  return version;
}

std::vector<std::string> inputPaths(Context& context, const ObjectRecord& object) {
  std::vector<std::string> paths{object.mshPath};
  const auto add = [&](std::string_view name) {
    paths.push_back(dos::joinPath(object.directory(), name));
  };
  // The files are opened just to learn which names were found. Those names are relative to the
  // model's directory, so `add` puts it in front again. Each temporary file stays open until `add`
  // has built its path.
  add(openPly(context, object)->name());
  add(openMat(context, object)->name());
  for (const std::string& name : object.textureNames) {
    // A texture that can't be found is left out here without a message, as there is no file an
    // output could replace.
    if (const auto texture = findTexturePath(object.directory(), name)) add(texture->name);
  }
  return paths;
}

Counts totalCounts(std::span<const ObjectRecord> objects) {
  Counts total;
  for (const ObjectRecord& object : objects) {
    total.vertices += object.counts.vertices;
    total.normals += object.counts.normals;
    total.polygons += object.counts.polygons;
    total.materials += object.counts.materials;
  }
  return total;
}

}  // namespace mshbind
