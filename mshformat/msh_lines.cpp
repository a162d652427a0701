/*
 * Reads the lines of an MSH file and tells whether a name can be written into one. Each reader
 * takes keyword, signs and value from a scanner in order and gives up at the first that is
 * missing. The writability tests format a line and pass it back through these same readers, so
 * they accept just the names that come back unchanged.
 */
#include "mshformat/msh_lines.h"

#include "platform/dos/format.h"
#include "platform/dos/path.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshformat {
namespace {

bool takeSign(dos::Scanner& scanner, std::string_view sign, Spacing spacing) {
  if (spacing == Spacing::loose) scanner.skipSpace();
  return scanner.literal(sign);
}

bool hasExtension(std::string_view name, FileKind kind) {
  return dos::endsWithIgnoreCase(name, dos::format(".%s", kindName(kind)));
}

}  // namespace

std::optional<std::string_view> parseFileLine(std::string_view line, FileKind kind) {
  dos::Scanner scanner(line);
  std::string_view name;
  if (!scanner.literal(kindName(kind)) || !scanner.literal("=")) return std::nullopt;
  const std::string_view rest = dos::trim(scanner.rest());
  if (!scanner.read(name)) return std::nullopt;
  // The whole rest wins only if it has the extension and the first word lacks it: "PLY=my car.ply"
  // gives "my car.ply", but "PLY=car.ply old" gives "car.ply".
  return hasExtension(rest, kind) && !hasExtension(name, kind) ? rest : name;
}

bool isWritableName(std::string_view name, FileKind kind) {
  return !dos::hasDrive(name) &&
         parseFileLine(dos::format("%s=%s", kindName(kind), name), kind) == name;
}

bool isWritableTextureName(std::string_view name) {
  return parseTextureLine(dos::format("TEX[0]=%s", name)) == name;
}

std::optional<std::int32_t> parseTextureCountLine(std::string_view line, Spacing spacing) {
  dos::Scanner scanner(line);
  std::int32_t count = 0;
  if (scanner.literal("NTEX") && takeSign(scanner, "=", spacing) && scanner.read(count)) {
    return count;
  }
  return std::nullopt;
}

std::optional<std::string_view> parseTextureLine(std::string_view line, Spacing spacing) {
  dos::Scanner scanner(line);
  std::int32_t number = 0;
  std::string_view name;
  if (scanner.literal("TEX") && takeSign(scanner, "[", spacing) && scanner.read(number) &&
      takeSign(scanner, "]", spacing) && takeSign(scanner, "=", spacing) && scanner.read(name)) {
    return name;
  }
  return std::nullopt;
}

}  // namespace mshformat
