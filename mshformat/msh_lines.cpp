#include "mshformat/msh_lines.h"

#include "platform/dos/scanner.h"

namespace mshformat {
namespace {

bool takeSign(dos::Scanner& scanner, std::string_view sign, Spacing spacing) {
  if (spacing == Spacing::loose) scanner.skipSpace();
  return scanner.literal(sign);
}

}  // namespace

std::optional<std::string_view> parseFileLine(std::string_view line, FileKind kind) {
  dos::Scanner scanner(line);
  std::string_view name;
  if (scanner.literal(kindName(kind)) && scanner.literal("=") && scanner.read(name)) return name;
  return std::nullopt;
}

bool isWritableName(std::string_view name) {
  return parseFileLine(std::string("PLY=").append(name), FileKind::ply) == name;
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
