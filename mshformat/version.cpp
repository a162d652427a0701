/*
 * Reads, checks and writes the version line, a tag of '@' and the kind's name with a number behind
 * it.
 */
#include "mshformat/version.h"

#include <array>

#include "platform/dos/format.h"
#include "platform/dos/scanner.h"

namespace mshformat {
namespace {

bool takeTag(dos::Scanner& scanner, FileKind kind) {
  return scanner.literal("@") && scanner.literal(kindName(kind));
}

}  // namespace

std::string_view kindName(FileKind kind) {
  // Indexed by the value of FileKind, so the order here must stay that of the enumerators.
  static constexpr std::array<std::string_view, 4> names{"MSH", "PLY", "MAT", "GRP"};
  return names[static_cast<std::size_t>(kind)];
}

bool isVersionLine(std::string_view line, FileKind kind) {
  dos::Scanner scanner(line);
  return takeTag(scanner, kind);
}

std::optional<std::int32_t> parseVersionLine(std::string_view line, FileKind kind) {
  dos::Scanner scanner(line);
  std::int32_t version = 0;
  if (!takeTag(scanner, kind) || !scanner.read(version)) return std::nullopt;
  return version;
}

VersionCheck checkVersionLine(std::string_view line, FileKind kind) {
  if (!isVersionLine(line, kind)) return {VersionFault::wrongKind};
  // A tag without a number gives 0, which is no known version, so "@PLY" alone ends as
  // unknownVersion and not as wrongKind.
  const std::int32_t version = parseVersionLine(line, kind).value_or(0);
  return {isKnownVersion(version) ? VersionFault::none : VersionFault::unknownVersion, version};
}

std::string formatVersionLine(FileKind kind, std::int32_t version) {
  return dos::format("@%s%ld", kindName(kind), version);
}

}  // namespace mshformat
