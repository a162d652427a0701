/*
 * Takes file names apart, joins them and completes their extensions, mostly as text work over the
 * dos helpers. Only findSetFile asks here whether a file exists, and only pathFull reports a
 * failure. findSetFile sends its joined name through completedNames, which calls mkFileName for
 * each extension.
 */
#include "toollib/path.h"

#include "platform/dos/text.h"
#include "toollib/file_rec.h"
#include "toollib/report.h"

namespace toollib {
namespace {

std::string_view withoutDot(std::string_view extension) {
  return extension.substr(extension.starts_with('.') ? 1 : 0);
}

}  // namespace

std::string pathBaseCopy(std::string_view path) { return std::string(pathBase(path)); }

std::string pathBaseNoExt(std::string_view path) {
  return std::string(dos::withoutExtension(pathBase(path)));
}

std::optional<std::string> pathExtCopy(std::string_view path) {
  return std::optional<std::string>(pathExt(path));
}

std::optional<std::string> pathDirCopy(std::string_view path) {
  std::string directory(dos::pathPrefix(path));
  if (directory.empty()) return std::nullopt;
  // A drive such as "C:" ends without a separator: "C:." names its current directory, while "C:/"
  // would be its root.
  if (!dos::isSeparator(directory.back())) return directory + '.';
  // For "/car.msh" this leaves an empty text, which pathJoinCopy turns back into "/".
  directory.pop_back();
  return directory;
}

std::string pathFull(Context& context, std::string_view path) {
  if (auto full = dos::fullPath(path)) return *full;
  reportError(context, exitCodeBase::argument, errorMessages::badPath, path);
  return std::string(path);
}

std::string pathJoinCopy(const std::optional<std::string>& directory, std::string_view name) {
  if (!directory) return std::string(name);
  return dos::joinPath(directory->empty() ? "/" : *directory, name);
}

std::string mkFileName(std::string_view name, std::string_view extension, Extensions accepted) {
  extension = withoutDot(extension);
  const auto own = pathExt(name);
  if (!own) return dos::withExtension(name, extension);
  // With "msh" accepted, "car.sh" becomes "car.msh", since "msh" ends with "sh"; "car.txt" matches
  // no entry and stays.
  if (*own != extension) {
    for (const std::string_view entry : accepted) {
      if (withoutDot(entry).ends_with(*own)) return dos::withExtension(name, withoutDot(entry));
    }
  }
  return std::string(name);
}

std::vector<std::string> completedNames(std::string_view name, Extensions extensions) {
  std::vector<std::string> names{std::string(name)};
  for (const std::string_view extension : extensions) {
    // Names can repeat: "car.msh" with {"msh", "MSH"} gives "car.msh" three times.
    names.push_back(mkFileName(name, extension, extensions));
  }
  return names;
}

std::string findSetFile(std::string_view mshPath, std::string_view name,
                        std::string_view extension) {
  std::string beside = dos::joinPath(dos::pathPrefix(mshPath), name);
  const std::string lower = dos::toLower(extension);
  const std::string upper = dos::toUpper(extension);
  for (const std::string& candidate : completedNames(beside, {lower, upper})) {
    if (fileExists(candidate)) return candidate;
  }
  // Reached after fileExists refused this very name too, so the result alone doesn't tell a miss
  // from a find.
  return beside;
}

}  // namespace toollib
