/*
 * Checks, opens, fills and commits the four files of a set. The two refusals work from the names
 * alone and need no open file; openOutputs then stages the files, and write_outputs fills and
 * closes them one by one before it commits them together. Failures go through Run::fail, which
 * does not return, so no caller has a result to check.
 */
#include "mshconv/set_writer.h"

#include <algorithm>

#include "mshconv/exit_codes.h"
#include "mshconv/header_comments.h"
#include "mshconv/list_writer.h"
#include "mshconv/ply_writer.h"
#include "mshformat/msh_lines.h"
#include "platform/dos/file_system.h"
#include "platform/dos/output_file.h"
#include "platform/dos/path.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/text.h"

namespace mshconv {
namespace {

using mshformat::FileKind;

std::string outputName(std::string_view base, FileKind kind) {
  return dos::format("%s.%s", base, dos::toLower(mshformat::kindName(kind)));
}

/// Only MAT files changed with the latest version, so only they carry its number.
std::int32_t versionOf(FileKind kind, const Options& options) {
  if (kind == FileKind::mat) return options.version;
  // A version older than the current one is written as asked; just a newer one is lowered to it.
  return std::min(options.version, mshformat::versions::current);
}

// The order is also that of the places in an OutputSet. write_outputs pairs set[0] to set[3] with
// these kinds by hand, so a change here must be made there too.
constexpr std::array<FileKind, setSize> setKinds{FileKind::msh, FileKind::ply, FileKind::mat,
                                                 FileKind::grp};

// Writes the comment, the version line and then the body. Single writes are not tested: close() is
// the one check, and it must come before the commit so that a failed file never replaces an old
// one.
template <typename Body>
void writeFile(const Run& run, std::string_view base, FileKind kind, std::string_view comment,
               dos::StagedFile& staged, Body writeBody) {
  const std::string name = outputName(base, kind);
  dos::OutputFile& file = staged.file();
  file.print("%s%s\n", comment, mshformat::formatVersionLine(kind, versionOf(kind, run.options)));
  writeBody(file);
  if (!file.close()) run.fail(exitCodes::outputFailed, "%s", dos::failureLine(name, file.error()));
}

}  // namespace

void refuseToReplace(const Run& run, std::string_view base, std::span<const std::string> inputs) {
  for (const FileKind kind : setKinds) {
    const std::string name = outputName(base, kind);
    for (const std::string& input : inputs) {
      if (!dos::wouldReplace(name, input)) continue;
      const std::string_view ownText = run.release.outputIsInput;
      // The text goes through "%s" because it may hold a file name, whose percent signs must not
      // be read as a pattern.
      run.fail(exitCodes::outputFailed, "%s",
               ownText.empty() ? dos::replacesInputLine(name) : std::string(ownText));
    }
  }
}

void refuseUnnamable(const Run& run, std::string_view base) {
  // The MSH kind is left out, as that file names the other three but not itself. The bare name is
  // tested, since that is what the MSH file holds, while the message shows the whole one.
  for (const FileKind kind : {FileKind::ply, FileKind::mat, FileKind::grp}) {
    if (!mshformat::isWritableName(outputName(dos::pathBase(base), kind), kind)) {
      run.fail(exitCodes::outputFailed, run.release.cannotOpen, outputName(base, kind));
    }
  }
}

OutputSet openOutputs(const Run& run, std::string_view base) {
  OutputSet set;
  for (std::size_t index = 0; index < setSize; ++index) {
    const std::string name = outputName(base, setKinds[index]);
    set[index] = dos::StagedFile(name, dos::Mode::text);
    if (!set[index]) run.fail(exitCodes::outputFailed, run.release.cannotOpen, name);
  }
  return set;
}

void write_outputs(const Run& run, const Model& model, std::string_view drawingName,
                   std::string_view base, OutputSet& set) {
  const Options& options = run.options;
  const HeaderComments comments = headerComments(run, drawingName);

  writeFile(run, base, FileKind::msh, comments.msh, set[0], [&](dos::Output& file) {
    const std::string_view name = dos::pathBase(base);
    file.print("PLY=%s.ply\nMAT=%s.mat\nGRP=%s.grp\n", name, name, name);
    file.write("# Number of Texture Files\nNTEX=0\n");
  });
  // This line grows as the files are finished, and "grp]" follows only after the commit. For the
  // base "car" it ends as "car.[msh, ply, mat, grp]".
  run.verbose("  Output files  : %s.[msh, ", base);
  if (!run.state.verbose) run.progress("Writing...\r");

  writeFile(run, base, FileKind::ply, comments.ply, set[1],
            [&](dos::Output& file) { writeGeometry(file, model, options); });
  run.verbose("ply, ");

  writeFile(run, base, FileKind::mat, comments.mat, set[2],
            [&](dos::Output& file) { write_materials(file, model, run); });
  run.verbose("mat, ");

  writeFile(run, base, FileKind::grp, comments.grp, set[3], [&](dos::Output& file) {
    file.write("# Number of Groups\n");
    if (options.groups && run.release.writesGroups) {
      write_groups(file, model, options);
    } else {
      // The MSH file names a GRP file in any case, so one is written even without groups.
      file.write("0\n");
    }
  });
  std::array<dos::StagedFile*, setSize> members{};
  std::ranges::transform(set, members.begin(), [](dos::StagedFile& file) { return &file; });
  // The index in a failure counts the members in set order, so it finds both the kind and the
  // staged file.
  if (const auto failure = dos::commitAll(members)) {
    run.fail(exitCodes::outputFailed, "%s",
             dos::commitFailureLines(outputName(base, setKinds[failure->index]),
                                     set[failure->index], failure->error));
  }
  run.verbose("grp]\n");
  if (!run.state.verbose) run.progress("Writing... done.\n");
}

}  // namespace mshconv
