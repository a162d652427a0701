/*
 * Collects what a pack needs, then writes it. findContents() prints nothing: it records an illegal
 * MSH file or a missing texture in Contents, and write_pack() reports that before it writes a
 * byte. Later failures can leave a partial pack, so a false result means that the output must be
 * dropped.
 */
#include "modelutil/bundlegen/pack.h"

#include <tuple>
#include <utility>

#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "toollib/texture_path.h"

namespace bundlegen {
namespace {

bool fail(dos::Output& err, std::string_view message) {
  err.write(message);
  return false;
}

// All fields are little-endian. A model of 70000 bytes with 3 textures gives 70 11 01 00, 03 00,
// 00 00 in hex.
dos::Bytes packHeader(std::uint32_t gmf_size, std::uint16_t texture_count) {
  constexpr std::uint16_t reserved = 0;
  dos::Bytes header;
  dos::appendLe32(header, gmf_size);
  dos::appendLe16(header, texture_count);
  dos::appendLe16(header, reserved);
  return header;
}

bool append_texture(dos::OutputFile& pack, std::string_view path, dos::Output& err) {
  dos::InputFile texture(path, dos::Mode::binary);
  // What was read before an error is already in the pack when the error is checked.
  pack.write(texture.readAll());
  return !texture.error() || fail(err, dos::failureLine(path, texture.error()));
}

}  // namespace

Contents findContents(std::string_view mshName, dos::TextLines& msh, std::string_view gmfName) {
  Contents contents{.gmfName = std::string(gmfName), .head = scan_msh_header(msh)};
  if (!contents.head) return contents;

  const std::string_view directory = dos::pathPrefix(mshName);
  for (const std::string& name : contents.head->textureNames) {
    if (const auto path = toollib::findTexturePath(directory, name)) {
      contents.texturePaths.push_back(dos::joinPath(directory, path->name));
    } else if (!contents.missingTexture) {
      // The search goes on after a miss, so the paths can be fewer than the names. write_pack()
      // refuses such contents.
      contents.missingTexture = name;
    }
  }
  return contents;
}

bool write_pack(dos::OutputFile& pack, dos::InputFile& gmf, const Contents& contents,
                dos::Output& err) {
  if (!contents.head) return fail(err, "illegal MSH file\n");
  if (contents.missingTexture) {
    reportCannotOpen(err, *contents.missingTexture);
    return false;
  }

  const dos::Bytes model = gmf.readAll();
  // The header holds the model's size in 32 bits, so a larger model is refused before the cast
  // below.
  const std::error_code problem = std::in_range<std::uint32_t>(model.size())
                                      ? gmf.error()
                                      : std::make_error_code(std::errc::file_too_large);
  if (problem) return fail(err, dos::failureLine(contents.gmfName, problem));

  const MshHead& head = *contents.head;
  // The cast loses nothing, as the scan reads no more names than the 16-bit declared count.
  const auto listed = static_cast<std::uint16_t>(contents.texturePaths.size());
  pack.write(packHeader(static_cast<std::uint32_t>(model.size()),
                        head.badTextureLine ? head.declaredTextures : listed));
  pack.write(model);
  for (const std::string& path : contents.texturePaths) {
    if (!append_texture(pack, path, err)) return false;
  }
  if (!pack.close()) return fail(err, "failed to write packed file\n");
  return !head.badTextureLine || fail(err, "illegal PXM file name specification\n");
}

void reportCannotOpen(dos::Output& err, std::string_view name) {
  err.print("failed to open file \"%s\"\n", name);
}

}  // namespace bundlegen
