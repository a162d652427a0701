#include "platform/dos/path.h"

#include <algorithm>

#include "platform/dos/text.h"

namespace dos {

bool hasDrive(std::string_view path) {
  return path.size() >= 2 && isLetter(path[0]) && path[1] == ':';
}

bool isAbsolute(std::string_view path) {
  return hasDrive(path) || (!path.empty() && isSeparator(path.front()));
}

std::string_view pathBase(std::string_view path) {
  if (hasDrive(path)) path.remove_prefix(2);
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string_view pathPrefix(std::string_view path) {
  return path.substr(0, path.size() - pathBase(path).size());
}

std::optional<std::string_view> pathExt(std::string_view path) {
  const std::string_view base = pathBase(path);
  const std::size_t dot = base.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return base.substr(dot + 1);
}

std::string_view withoutExtension(std::string_view path) {
  if (const auto extension = pathExt(path)) path.remove_suffix(extension->size() + 1);
  return path;
}

std::string withExtension(std::string_view path, std::string_view extension) {
  return std::string(withoutExtension(path)).append(".").append(extension);
}

std::string joinPath(std::string_view directory, std::string_view name) {
  if (directory.empty() || isAbsolute(name)) return std::string(name);
  std::string path(directory);
  if (!isSeparator(path.back())) path += '/';
  return path.append(name);
}

std::string nativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

}  // namespace dos
