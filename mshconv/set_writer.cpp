#include "mshconv/set_writer.h"

#include "mshconv/exit_codes.h"
#include "mshconv/header_comments.h"
#include "mshconv/list_writer.h"
#include "mshconv/ply_writer.h"
#include "mshformat/msh_lines.h"
#include "platform/dos/file_system.h"
#include "platform/dos/output_file.h"
#include "platform/dos/path.h"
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
  return std::min(options.version, mshformat::versions::current);
}

template <typename Body>
void writeFile(const Run& run, std::string_view base, FileKind kind, std::string_view comment,
               Body writeBody) {
  const std::string name = outputName(base, kind);
  dos::OutputFile file(name, dos::Mode::text);
  if (!file) run.fail(exitCodes::outputFailed, run.release.cannotOpen, name);
  file.print("%s%s\n", comment, mshformat::formatVersionLine(kind, versionOf(kind, run.options)));
  writeBody(file);
  if (!file.close()) run.fail(exitCodes::outputFailed, "%s", dos::failureLine(name, file.error()));
}

}  // namespace

void refuseToReplace(const Run& run, std::string_view base, std::span<const std::string> inputs) {
  for (const FileKind kind : {FileKind::msh, FileKind::ply, FileKind::mat, FileKind::grp}) {
    const std::string name = outputName(base, kind);
    for (const std::string& input : inputs) {
      if (!dos::wouldReplace(name, input)) continue;
      const std::string_view ownText = run.release.outputIsInput;
      run.fail(exitCodes::outputFailed, "%s",
               ownText.empty() ? dos::replacesInputLine(name) : std::string(ownText));
    }
  }
}

void refuseUnnamable(const Run& run, std::string_view base) {
  for (const FileKind kind : {FileKind::ply, FileKind::mat, FileKind::grp}) {
    if (!mshformat::isWritableName(outputName(dos::pathBase(base), kind), kind)) {
      run.fail(exitCodes::outputFailed, run.release.cannotOpen, outputName(base, kind));
    }
  }
}

void write_outputs(const Run& run, const Model& model, std::string_view drawingName,
                   std::string_view base) {
  const Options& options = run.options;
  const HeaderComments comments = headerComments(run, drawingName);

  writeFile(run, base, FileKind::msh, comments.msh, [&](dos::Output& file) {
    const std::string_view name = dos::pathBase(base);
    file.print("PLY=%s.ply\nMAT=%s.mat\nGRP=%s.grp\n", name, name, name);
    file.write("# Number of Texture Files\nNTEX=0\n");
  });
  run.verbose("  Output files  : %s.[msh, ", base);
  if (!run.state.verbose) run.progress("Writing...\r");

  writeFile(run, base, FileKind::ply, comments.ply,
            [&](dos::Output& file) { writeGeometry(file, model, options); });
  run.verbose("ply, ");

  writeFile(run, base, FileKind::mat, comments.mat,
            [&](dos::Output& file) { write_materials(file, model, run); });
  run.verbose("mat, ");

  writeFile(run, base, FileKind::grp, comments.grp, [&](dos::Output& file) {
    file.write("# Number of Groups\n");
    if (options.groups && run.release.writesGroups) {
      write_groups(file, model, options);
    } else {
      file.write("0\n");
    }
  });
  run.verbose("grp]\n");
  if (!run.state.verbose) run.progress("Writing... done.\n");
}

}  // namespace mshconv
