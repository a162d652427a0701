/*
 * Turns a command line into one pack file and an exit code. makePack() scans the MSH file first,
 * so that all names are known before an output is opened. The pack is then written to a staged
 * file, which is committed only after write_pack() succeeds.
 */
#include "modelutil/bundlegen/driver.h"

#include <algorithm>

#include "modelutil/bundlegen/pack.h"
#include "platform/dos/file_system.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/text.h"

namespace bundlegen {
namespace {

constexpr std::string_view usage = "    usage:: bundlegen -o foo.pck foo.msh foo.gmf\n";

struct Names {
  std::string_view pack;
  std::string_view msh;
  std::string_view gmf;
};

/// None after a message. Words behind the third name are ignored.
std::optional<Names> readCommandLine(dos::Arguments words, dos::Output& err) {
  constexpr std::string_view option = "-o";
  if (words.size() < 4) {
    err.write("3 arguments required \n");
  } else if (dos::startsWithIgnoreCase(words[0], option)) {
    const std::string_view attached = std::string_view(words[0]).substr(option.size());
    // An option that stands alone takes the next word as the pack's name. The size check above
    // guarantees that words[3] exists.
    if (attached.empty()) return Names{words[1], words[2], words[3]};
    return Names{attached, words[1], words[2]};
  }
  err.write(usage);
  return std::nullopt;
}

// Needs the texture paths too, so it runs after findContents(), and before the pack is staged.
bool replacesInput(const Names& names, const Contents& contents) {
  const auto replaces = [&](std::string_view input) {
    return dos::wouldReplace(names.pack, input);
  };
  // A GMF file that is missing must not come into being as the pack.
  return replaces(names.msh) || replaces(names.gmf) || dos::sameOutput(names.pack, names.gmf) ||
         std::ranges::any_of(contents.texturePaths, replaces);
}

template <typename File>
bool opened(const File& file, std::string_view name, dos::Output& err) {
  if (!file) reportCannotOpen(err, name);
  return static_cast<bool>(file);
}

bool makePack(const Names& names, dos::Output& err) {
  dos::TextLines msh(names.msh);
  if (!opened(msh, names.msh, err)) return false;
  const Contents contents = findContents(names.msh, msh, names.gmf);
  // A read error ends the scan just as the end of the file does, so it is checked before the
  // contents are used.
  if (msh.file().error()) {
    err.write(dos::failureLine(names.msh, msh.file().error()));
    return false;
  }
  if (replacesInput(names, contents)) {
    err.write(dos::replacesInputLine(names.pack));
    return false;
  }

  dos::StagedFile pack(names.pack, dos::Mode::binary);
  if (!opened(pack, names.pack, err)) return false;
  dos::InputFile gmf(names.gmf, dos::Mode::binary);
  // Returning here leaves the staged pack uncommitted, so an older pack survives a missing GMF
  // file.
  if (!opened(gmf, names.gmf, err)) return false;

  // A pack that is not written whole leaves the old one, or none, as it was.
  if (write_pack(pack.file(), gmf, contents, err)) {
    const std::error_code error = pack.commit();
    if (!error) return true;
    err.write(dos::commitFailureLines(names.pack, pack, error));
  }
  // Reached after a failed write or a failed commit, so it follows a more specific message. A
  // missing texture gives "failed to open file" first, then this line.
  err.write("scan file failed\n");
  return false;
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  const auto names = readCommandLine(arguments, console.err);
  return names && makePack(*names, console.err) ? 0 : 1;
}

}  // namespace bundlegen
