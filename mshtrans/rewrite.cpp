/*
 * Holds what the rewriters share: the state of a run, the queue of new files, and the choice
 * between sharing a companion and writing a new one. A CompanionSource settles the version line
 * when it is constructed, beginOutput picks the name that the new MSH file will use, and
 * finishOutput queues the text. Job::writeFile later merges that text with the vertex, normal and
 * polygon lines, which it formats from the stored numbers.
 */
#include "mshtrans/rewrite.h"

#include <algorithm>

#include "platform/dos/text.h"

namespace mshtrans {
namespace {

using namespace mshformat;

constexpr CompanionKind grpKind{.kind = FileKind::grp,
                                .newVersion = versions::current,
                                .syntaxCode = 6018,
                                .versionCode = 6019,
                                .shareBit = SHARE_GRP,
                                .cannotShareWarning = ""};

std::string outputFor(const TransOptions& options, FileKind kind) {
  return options.outputBase + '.' + dos::toLower(kindName(kind));
}

/// False, after a warning, when writing `output` would destroy a file of the input set.
bool mayWrite(Job& job, std::string_view output) {
  // The run goes on after the warning, and job.complete remembers that a file was left out.
  if (!job.isInput(output)) return true;
  toollib::reportWarning(job.context, "Cannot overwrite \"%s\"\n", output);
  job.complete = false;
  return false;
}

void createEmptyGrp(Job& job) {
  constexpr std::string_view noSource = "(null)";
  const std::string output = outputFor(job.options, FileKind::grp);
  // Set before the overwrite test, so the new MSH file has a GRP name even if this file is not
  // written.
  job.grp.outputName = dos::pathBase(output);
  job.reportRewrite(noSource, output);
  if (!mayWrite(job, output)) return;
  std::string text = formatVersionLine(FileKind::grp, grpKind.newVersion);
  dos::appendEnded(text, "\n# Number of Groups\n0\n");
  job.addFile(output, noSource, std::move(text));
}

}  // namespace

// Members are initialised in the order of their declaration, so options is filled before the two
// paths are built from it.
Job::Job(toollib::Context& owner, TransOptions chosen)
    : context(owner),
      options(std::move(chosen)),
      inputPath(toollib::mkFileName(options.mshName, "msh", {"msh", "MSH"})),
      outputPath(outputFor(options, FileKind::msh)) {}

bool Job::isInput(std::string_view output) const {
  // Covers the companions only once readTransHeader has filled in their paths.
  return std::ranges::any_of(std::array{&inputPath, &ply.path, &mat.path, &grp.path},
                             [&](const auto* input) { return dos::wouldReplace(output, *input); });
}

void Job::refuse(std::string_view path, std::string_view what) const {
  constexpr int refusedCode = 6017;
  toollib::fatalError(context, refusedCode, "Bad Data: %s: %s\n", path, what);
}

// Judges by the files queued so far, so it must follow rewritePly, and also rewriteMat, which
// still needs the lists and the check.
void Job::releasePolygons() {
  // Vectors assigned {} would keep their room.
  faces = decltype(faces)();
  nonFaces = decltype(nonFaces)();
  if (std::ranges::none_of(newFiles, [](const NewFile& file) { return !file.later.empty(); })) {
    check.reset();
  }
}

void Job::addFile(std::string name, std::string_view source, std::string text,
                  std::vector<LaterLines> later) {
  // The tag is made now and not at writing, so it shows the options as they stand when the file is
  // queued.
  newFiles.push_back({std::move(name), options.quiet ? std::string() : mktag(options, source),
                      std::move(text), std::move(later)});
}

void Job::writeFile(dos::Output& out, const NewFile& file) const {
  const std::span<const PolygonLine> polygons =
      check ? check->polygons() : std::span<const PolygonLine>();
  // The check holds the polygons in the current form. The old form has the corners of every type
  // exchanged; a mirror turns only faces over.
  const bool mirrors = options.transform.mirrors();
  const auto writeLine = [&](char* line, std::size_t number) {
    // Numbers run through the vertices and normals first: with 8 vertices and 6 normals, number 14
    // is polygon 0.
    if (number < newVectors.size()) {
      const Vector& vector = newVectors[number];
      return writeVectorLine(line, vector[0], vector[1], vector[2]);
    }
    PolygonLine polygon = polygons[number - newVectors.size()];
    // A set that stays in the old form needs one exchange and a mirrored face needs another. Old
    // form kept: every polygon but a mirrored face is exchanged, since two exchanges cancel.
    // Current form written: mirrored faces alone are exchanged.
    if (oldForm != (leavesOldForm() != (mirrors && isFace(polygon.type)))) swapCorners(polygon);
    return writePolygonLine(line, polygon);
  };
  constexpr std::size_t longest = std::max(maxVectorLineLength, maxPolygonLineLength);

  dos::LineWriter lines(out);
  lines.text(lines.ended(file.tag));
  const std::string_view text = file.text;
  std::size_t from = 0;
  std::size_t number = 0;
  // Each run belongs at offset `at` of the text, so the runs must be in ascending order. The line
  // number carries on from one run to the next, but starts at 0 for each file, so just one queued
  // file can draw on these numbers.
  for (const LaterLines& run : file.later) {
    lines.text(text.substr(from, run.at - from));
    for (std::size_t count = 0; count < run.count; ++count) {
      lines.advance(writeLine(lines.room(longest), number++));
      lines.endLine();
    }
    from = run.at;
  }
  // For a file without later lines this is the whole text.
  lines.text(text.substr(from));
}

void Job::reportRewrite(std::string_view source, std::string_view output,
                        std::string_view remark) const {
  if (options.verboseMode) context.verboseStream.print("%20s -> %15s%s\n", source, output, remark);
}

CompanionSource::CompanionSource(Job& job, Companion& companion, const CompanionKind& kind)
    : Source(job.context, companion.path),
      job_(job),
      companion_(companion),
      kind_(kind),
      fileVersion_(needVersion(kind.kind, kind.syntaxCode)),
      converting_(fileVersion_ < kind.newVersion && !job.options.keepVersion),
      output_(outputFor(job.options, kind.kind)) {
  checkVersion(fileVersion_, companion.name, kind.versionCode);
  if (converting_) {
    toollib::reportWarning(job.context, oldFileWarning, companion.name);
    put(formatVersionLine(kind.kind, kind.newVersion));
  } else {
    copy();
  }
}

bool CompanionSource::beginOutput(bool changes) {
  TransOptions& options = job_.options;
  // Starts out as the way from the output directory to the input file, so a false return leaves
  // the new MSH file naming the input.
  companion_.outputName = dos::relativePath(companion_.path, dos::pathPrefix(job_.outputPath));

  const bool asked = (options.shareMask & kind_.shareBit) != 0;
  // A file can be shared only if its contents stay as they are. Keeping the version rules out a
  // conversion and so lets an old file be shared.
  if ((asked || options.shareAll) && !changes && !converting_) {
    job_.reportRewrite(companion_.path, companion_.name, " (Shared)");
    return false;
  }
  // Sharing everything "if possible" gives no warning; a file asked for by letter does. The GRP
  // kind has an empty warning, so its bit stays set.
  if (asked && !kind_.cannotShareWarning.empty()) {
    toollib::reportWarning(job_.context, kind_.cannotShareWarning);
    options.shareMask &= ~kind_.shareBit;
  }

  job_.reportRewrite(companion_.path, output_);
  if (!mayWrite(job_, output_)) return false;
  companion_.outputName = dos::pathBase(output_);
  reserveText();
  return true;
}

void CompanionSource::finishOutput() {
  job_.addFile(output_, companion_.name, takeText(), takeLater());
}

// Passes false for changes because no transform touches groups; the file is still rewritten when
// it is converted or not to be shared.
void rewriteGrp(Job& job) {
  if (job.grp.name.empty()) return createEmptyGrp(job);

  // Every polygon keeps its number, so the groups need no reading.
  CompanionSource source(job, job.grp, grpKind);
  if (!source.beginOutput(false)) return;
  source.copyRest();
  source.finishOutput();
}

}  // namespace mshtrans
