#include "modelutil/bundlegen/msh_head.h"

#include <utility>

#include "mshformat/msh_lines.h"

namespace bundlegen {
namespace {

using mshformat::Spacing;

/// The next line that is no comment. An empty line counts as a line.
std::optional<std::string_view> nextLine(dos::TextLines& lines) {
  return lines.next(dos::Skip::comments);
}

std::int32_t findTextureCount(dos::TextLines& file) {
  while (const auto line = nextLine(file)) {
    if (const auto count = mshformat::parseTextureCountLine(*line, Spacing::loose)) return *count;
  }
  return 0;
}

}  // namespace

std::optional<MshHead> scan_msh_header(dos::TextLines& file) {
  if (const auto line = nextLine(file)) {
    const auto version = mshformat::parseVersionLine(*line, mshformat::FileKind::msh);
    if (version != mshformat::versions::current) return std::nullopt;
  }
  const std::int32_t count = findTextureCount(file);
  if (!std::in_range<std::uint16_t>(count)) return std::nullopt;

  MshHead head{.declaredTextures = static_cast<std::uint16_t>(count)};
  while (head.textureNames.size() < head.declaredTextures) {
    const auto line = nextLine(file);
    if (!line) break;
    // Blanks around the signs would be read here and not by the linker, so they are refused.
    const auto name = mshformat::parseTextureLine(*line);
    if (!name) {
      head.badTextureLine = true;
      break;
    }
    head.textureNames.emplace_back(*name);
  }
  return head;
}

}  // namespace bundlegen
