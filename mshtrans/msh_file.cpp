/*
 * Reads the MSH file in two passes. readTransHeader takes the companions' names and paths, the
 * texture count and the form of the set, all of which the companions' rewriters rely on.
 * rewriteMsh then goes through the file again and puts in the new names, so it must run after
 * those rewriters have set each outputName.
 */
#include "mshformat/msh_lines.h"
#include "mshformat/ply_lines.h"
#include "mshtrans/rewrite.h"
#include "toollib/path.h"
#include "toollib/texture_path.h"

namespace mshtrans {
namespace {

using namespace mshformat;
using namespace toollib;

namespace codes {
constexpr int versionLine = 5000;
constexpr int version = 5001;
constexpr int plyLine = 5002;
constexpr int matLine = 5003;
}  // namespace codes

constexpr int matSyntaxCode = 6006;  // as the MAT file's rewriter has it

/// Takes the next line as the one that names a companion. False when it is not.
bool readName(const Job& job, Source& source, FileKind kind, Companion& companion) {
  const auto name = parseFileLine(source.need(), kind);
  if (!name) return false;
  companion.name = *name;
  companion.path = findSetFile(job.inputPath, *name, kindName(kind));
  return true;
}

[[noreturn]] void refuseName(Job& job, std::string_view name) {
  fatalError(job.context, exitCodeBase::argument, errorMessages::badPath.format, name);
}

void putName(Job& job, Source& source, FileKind kind, std::string_view name) {
  if (!isWritableName(name, kind)) refuseName(job, name);
  source.print("%s=%s", kindName(kind), name);
}

void putTexture(Job& job, Source& source, std::string_view line, std::string_view name) {
  const std::string newName =
      relocateTexture(name, dos::pathPrefix(job.inputPath), dos::pathPrefix(job.outputPath));
  // An unmoved texture keeps its line exactly as the input has it.
  if (newName == name) return source.copy();
  if (!isWritableTextureName(newName)) refuseName(job, newName);
  // Everything up to and including the '=' is kept; the name after it is replaced.
  source.print("%s%s", line.substr(0, line.find('=') + 1), newName);
}

/// Counts the textures as the linker does: the TEX lines that follow the NTEX line, up to its
/// count.
void readTextureCount(Job& job, Source& source) {
  // Looks at the current line instead of reading a new one, because the caller has already stopped
  // on it.
  const auto count = parseTextureCountLine(source.line());
  if (!count || !isCount(*count)) job.refuse(job.inputPath, "no NTEX line for 0 to 65535 textures");
  // Lines of other kinds are passed over without being counted. A count of 3 with just two TEX
  // lines before the end of the file gives 2.
  while (std::cmp_less(job.textureCount, *count) && source.next()) {
    if (parseTextureLine(source.line())) ++job.textureCount;
  }
}

/// The MAT file's version decides whether the set is of the old form.
void readModelForm(Job& job) {
  // Opens the MAT file for its version line alone, because rewritePly needs the form before
  // rewriteMat reads the materials.
  Source mat(job.context, job.mat.path);
  job.oldForm = isOldFormModel(mat.needVersion(FileKind::mat, matSyntaxCode));
}

}  // namespace

void readTransHeader(Job& job) {
  Source source(job.context, job.inputPath);
  const std::int32_t version = source.needVersion(FileKind::msh, codes::versionLine);
  source.checkVersion(version, job.inputPath, codes::version);
  if (version == versions::oldForm && !job.options.keepVersion) {
    reportWarning(job.context, oldFileWarning, job.inputPath);
  }

  // Each call takes the next line, so the names are expected in the order PLY, MAT, GRP.
  if (!readName(job, source, FileKind::ply, job.ply)) source.syntaxError(codes::plyLine);
  if (!readName(job, source, FileKind::mat, job.mat)) source.syntaxError(codes::matLine);
  if (readName(job, source, FileKind::grp, job.grp)) {
    // Moves on to the NTEX line. When the GRP line is missing, the line that failed to parse is
    // already the one to try as NTEX.
    source.next();
  } else {
    reportWarning(job.context, "Missing GRP file (\"%s\" line=%ld.)\n", job.inputPath,
                  source.lineNumber());
    // There is no file to share, as rewriteGrp will create an empty one. Clearing the bit also
    // keeps the letter out of the tag lines.
    if ((job.options.shareMask & SHARE_GRP) != 0) {
      reportWarning(job.context, "Cannot share GRP file.\n");
      job.options.shareMask &= ~SHARE_GRP;
    }
  }
  readTextureCount(job, source);
  readModelForm(job);
}

void rewriteMsh(Job& job) {
  Source source(job.context, job.inputPath);
  job.reportRewrite(job.inputPath, job.outputPath);

  while (const auto line = source.next()) {
    // With keepVersion the version line falls through to the plain copy at the end.
    if (isVersionLine(*line, FileKind::msh) && !job.options.keepVersion) {
      source.put(formatVersionLine(FileKind::msh, versions::current));
    } else if (line->starts_with("PLY")) {
      putName(job, source, FileKind::ply, job.ply.outputName);
    } else if (line->starts_with("MAT")) {
      putName(job, source, FileKind::mat, job.mat.outputName);
      // A set without a GRP line gets one directly after its MAT line, where readTransHeader looks
      // for it.
      if (job.grp.name.empty()) putName(job, source, FileKind::grp, job.grp.outputName);
    } else if (line->starts_with("GRP")) {
      // When the header had no GRP line in its place, the MAT branch writes one, so a stray one
      // found elsewhere is dropped.
      if (!job.grp.name.empty()) putName(job, source, FileKind::grp, job.grp.outputName);
    } else if (const auto texture = parseTextureLine(*line)) {
      putTexture(job, source, *line, *texture);
    } else {
      source.copy();
    }
  }
  job.addFile(job.outputPath, job.inputPath, source.takeText());
}

}  // namespace mshtrans
