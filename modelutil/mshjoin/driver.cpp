#include "modelutil/mshjoin/driver.h"

#include <algorithm>

#include "modelutil/common/argument_list.h"
#include "modelutil/mshjoin/joined_set.h"
#include "mshformat/msh_lines.h"
#include "platform/dos/file_system.h"
#include "platform/dos/line_writer.h"
#include "platform/dos/path.h"
#include "platform/dos/text.h"
#include "toollib/path.h"
#include "toollib/texture_path.h"

namespace mshjoin {
namespace {

using modelutil::InputFailure;
using modelutil::SetFile;
using mshformat::FileKind;

constexpr std::string_view join_usage =
    "Version 1.04 \tSat Apr  6 16:05:26 1996\n"
    "usage: mshjoin [-h] [-v] [-o basename] [*.arg...] mshfile [mshfile2...]\n";

constexpr std::string_view join_help =
    "-h: show this message\n"
    "-v: verbose mode\n"
    "-o filename: name the output MSH file\n";

/// In the order of reading, as materials and groups refer to the polygons.
constexpr std::array<FileKind, 3> companionKinds{FileKind::ply, FileKind::mat, FileKind::grp};

/// The paths of an input's companions. Those that it does not name are empty.
using Companions = std::array<std::string, companionKinds.size()>;

/// The state of one run.
struct Job {
  dos::Console console;
  bool verbose = false;
  std::string outputBase = "out";
  bool complete = true;
  std::vector<std::string> filesNamed = {};
};

SetFile open_input_stream(const std::string& path) {
  SetFile file(path);
  if (!file) throw InputFailure{cannotOpenLines(path, file.error())};
  return file;
}

/// The line with its keyword, which may be written in any case, as the linker writes it.
std::optional<std::string> asLinkerLine(std::string_view line, std::string_view keyword) {
  if (!dos::startsWithIgnoreCase(line, keyword)) return std::nullopt;
  return std::string(keyword) += line.substr(keyword.size());
}

void addTexture(const Job& job, const SetFile& msh, std::string_view written, Table& textures) {
  const std::string name = toollib::relocateTexture(written, dos::pathPrefix(msh.path()),
                                                    dos::pathPrefix(job.outputBase));
  if (name != written && !mshformat::isWritableTextureName(name)) {
    msh.fail(dos::format("can't name the texture '%s' in an MSH file", name));
  }
  // A name from the command line may hold a LF.
  dos::appendEnded(textures.lines,
                   dos::format("TEX[%d]=%s\n", textures.offset + textures.count++, name));
}

/// Takes a line after the texture count: a texture, or a line that the linker passes over.
void readTextureLine(Job& job, SetFile& msh, Table& textures) {
  const std::string_view line = msh.line();
  const auto texture = asLinkerLine(line, "TEX[");
  const auto name = texture ? mshformat::parseTextureLine(*texture) : std::nullopt;
  // The linker passes over such a line, and would give the materials other textures.
  if (name && !line.starts_with("TEX[")) msh.fail("the linker reads TEX[ only in capitals");
  if (name) return addTexture(job, msh, *name, textures);
  if (line.find('=') == std::string_view::npos) job.console.err.print("? %s\n", line);
}

/// The companion that the next line names, which must be one of the kind.
std::string needCompanion(Job& job, SetFile& msh, FileKind kind) {
  const auto name = mshformat::parseFileLine(msh.line(), kind);
  const std::string_view keyword = mshformat::kindName(kind);
  if (!name) msh.fail(dos::format("expected the %s= line", keyword));
  job.filesNamed.push_back(toollib::findSetFile(msh.path(), *name, keyword));
  return job.filesNamed.back();
}

/// Reads the head of the MSH file as the linker does, line by line in its order: PLY, MAT, GRP if
/// there is one, and NTEX; then the textures.
Companions readMsh(Job& job, const std::string& path, Table& textures) {
  job.filesNamed.push_back(path);
  SetFile msh = open_input_stream(path);
  msh.needVersion(FileKind::msh);
  Companions companions;
  msh.need();
  companions[0] = needCompanion(job, msh, FileKind::ply);
  msh.need();
  companions[1] = needCompanion(job, msh, FileKind::mat);
  if (mshformat::parseFileLine(msh.need(), FileKind::grp)) {
    companions[2] = needCompanion(job, msh, FileKind::grp);
    msh.need();
  }
  const auto textureCount = mshformat::parseTextureCountLine(msh.line());
  if (!textureCount) msh.fail("expected the NTEX= line");
  while (msh.next()) readTextureLine(job, msh, textures);
  if (*textureCount != textures.count) msh.fail("NTEX does not match the TEX lines");
  return companions;
}

/// Reads the companions in turn. Each changes `tables` only when it succeeds.
void readCompanions(const Companions& companions, Tables& tables) {
  SetFile ply = open_input_stream(companions[0]);
  SetFile mat = open_input_stream(companions[1]);
  ply.needVersion(FileKind::ply);
  const bool oldForm = mshformat::isOldFormModel(mat.needVersion(FileKind::mat));
  ply.setOldForm(oldForm);
  mat.setOldForm(oldForm);

  Tables read = tables;
  mshformat::ModelCheck check = readPly(ply, read);
  readMat(mat, read, check);
  tables = std::move(read);
  if (companions[2].empty()) return;
  SetFile grp = open_input_stream(companions[2]);
  readGrp(grp, tables);
}

/// What an input adds to the set: nothing when its MSH file fails, else all that was read before
/// a companion failed, and its group.
Tables readInput(Job& job, std::string_view name, Tables tables) {
  const std::string base(dos::withoutExtension(name));
  bool hasMsh = false;
  try {
    const Companions companions = readMsh(job, base + ".msh", tables.textures);
    hasMsh = true;
    readCompanions(companions, tables);
  } catch (const InputFailure& failure) {
    job.console.err.write(failure.message);
    job.complete = false;
  }
  if (!hasMsh) return {};

  if (job.verbose) job.console.out.print("new group '%s' created.\n", base);
  addInputGroup(base, tables);
  return tables;
}

/// A set with something missing must not take the place of one of its inputs.
bool mayWrite(const Job& job, const JoinedSet& set) {
  if (job.complete) return true;
  for (const std::string& output : set.outputs()) {
    const auto isReplaced = [&](const auto& input) { return dos::wouldReplace(output, input); };
    if (std::ranges::any_of(job.filesNamed, isReplaced)) {
      job.console.err.write(dos::replacesInputLine(output));
      return false;
    }
  }
  return true;
}

int concatenate_models(Job& job, dos::Arguments names) {
  dos::Output& errors = job.console.err;
  JoinedSet set(job.outputBase);
  for (const FileKind kind : {FileKind::ply, FileKind::mat, FileKind::grp}) {
    const auto name = dos::pathBase(set.outputs()[static_cast<std::size_t>(kind)]);
    if (mshformat::isWritableName(name, kind)) continue;
    errors.print("%s: an MSH file can't name this file\n", name);
    return 1;
  }
  if (!set.open(errors)) return 1;
  for (std::size_t index = 0; index < names.size(); ++index) {
    const std::string& name = names[index];
    if (job.verbose) errors.print("concating %s to %s.msh, ply, mat, grp\n", name, job.outputBase);
    const bool isLast = index + 1 == names.size();
    if (!set.append(readInput(job, name, set.nextTables()), isLast, errors)) return 1;
  }
  return mayWrite(job, set) && set.write(errors) && job.complete ? 0 : 1;
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  console.err.write("mshjoin: Quorvex model joiner\n");
  const modelutil::ArgumentList list = modelutil::expand_arg_files(arguments, console.err);
  const auto refuse = [&](std::string_view message) {
    console.err.print("%s%s", message, join_usage);
    return 1;
  };
  if (list.items.empty()) return refuse("");

  Job job{.console = console, .complete = list.complete};
  dos::Arguments words = list.items;
  for (; !words.empty() && (words[0].starts_with('-') || words[0].starts_with('+'));
       words = words.subspan(1)) {
    if (words[0] == "-h") {
      console.err.print("%s%s", join_usage, join_help);
      return 0;
    }
    if (words[0] == "-v") {
      job.verbose = true;
    } else if (words[0] == "-o") {
      if (words.size() < 2) return refuse("filename missing\n");
      words = words.subspan(1);
      job.outputBase = dos::withoutExtension(words[0]);
    } else {
      return refuse(dos::format("unknown option '%s'\n", words[0]));
    }
  }
  return concatenate_models(job, words);
}

}  // namespace mshjoin
