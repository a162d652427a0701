/*
 * Turns each model named on the command line into a DXF drawing. The entry point gathers the
 * options in one Settings, then hands each name to convert_ply_to_dxf, which finds the PLY file
 * through openPly, settles the output name, compares it with the files read and written, and only
 * then stages, fills and commits the drawing. A failure travels as a thrown InputFailure and ends
 * just that input: its message is printed, the next name is tried, and the run returns 1 at the
 * end.
 */
#include "modelutil/mshcad/driver.h"

#include <algorithm>
#include <vector>

#include "modelutil/common/argument_list.h"
#include "modelutil/mshcad/drawing.h"
#include "mshformat/msh_lines.h"
#include "mshformat/version.h"
#include "platform/dos/file_system.h"
#include "platform/dos/options.h"
#include "platform/dos/output_file.h"
#include "platform/dos/path.h"
#include "platform/dos/staged_file.h"
#include "platform/dos/text.h"
#include "toollib/path.h"

namespace mshcad {
namespace {

using modelutil::InputFailure;
using modelutil::SetFile;
using namespace mshformat;

constexpr std::string_view cad_usage =
    "Version 1.00 \tTue Oct 11 12:54:42 1994\n"
    "usage: mshcad [-o output-file] [-r] [-h] [-v] [*.arg...] mshfile [mshfile2...]\n";

constexpr std::string_view cad_help =
    "-o: set output file name\n"
    "-r: reverse all surfaces\n"
    "-h: show this message\n"
    "-v: verbose mode\n";

// One value serves the whole run. Only `written` changes once the conversions have begun.
struct Settings {
  bool verbose = false;
  bool reverse_all = false;
  // When unset, each input gets an output name of its own.
  std::optional<std::string> output;
  std::vector<std::string> inputs;   ///< Every file that the command line names.
  std::vector<std::string> written;  ///< The drawings of this run so far.
};

InputFailure cannotOpen(std::string_view name) { return {dos::format("can't open %s\n", name)}; }

/// Whether the first line is one of the kind, whatever its version, and that of the old form.
struct Head {
  bool ofKind = false;
  bool oldForm = false;
};

// Uses up the first line, so the file then stands behind its version line. A file without lines is
// judged as if that line were empty.
Head readHead(SetFile& file, FileKind kind) {
  const std::string_view line = file.next().value_or("");
  return {isVersionLine(line, kind), parseVersionLine(line, kind) == versions::oldForm};
}

/// The old-form flag from the MAT file that the MSH file names, if that opens.
std::optional<bool> readMatForm(const std::string& mshName, SetFile& msh,
                                std::vector<std::string>& read) {
  // Goes on from where openPly stopped, so only a MAT line behind the PLY line is found.
  while (const auto line = msh.next()) {
    const auto matName = parseFileLine(*line, FileKind::mat);
    if (!matName) continue;
    SetFile mat(toollib::findSetFile(mshName, *matName, kindName(FileKind::mat)));
    if (!mat) return std::nullopt;
    // Noted before the version is checked, so that the output can't replace this file even if it
    // is of another kind.
    read.push_back(mat.path());
    const Head head = readHead(mat, FileKind::mat);
    if (!head.ofKind) return std::nullopt;
    return head.oldForm;
  }
  return std::nullopt;
}

/// Opens the PLY file that `name` is or names, and takes it past its version line. Adds the
/// other files of the set that it reads to `read`.
SetFile openPly(const std::string& name, std::vector<std::string>& read) {
  // Names the input as the user gave it, even when the fault lies in the PLY file that it points
  // to.
  const auto illegal = [&] { return InputFailure{dos::format("illegal file %s\n", name)}; };

  SetFile file(name);
  if (!file) throw cannotOpen(name);
  if (!isVersionLine(file.next().value_or(""), FileKind::msh)) {
    // The test above has used up the first line, so the file is opened afresh to judge that line
    // as a PLY version.
    file = SetFile(name);
    const Head head = readHead(file, FileKind::ply);
    if (!head.ofKind) throw illegal();
    file.setOldForm(head.oldForm);
    return file;
  }

  std::optional<std::string> plyName;
  while (!plyName) {
    const auto line = file.next();
    if (!line) throw illegal();
    if (const auto written = parseFileLine(*line, FileKind::ply)) plyName = *written;
  }
  const std::optional<bool> matForm = readMatForm(name, file, read);

  SetFile ply(toollib::findSetFile(name, *plyName, kindName(FileKind::ply)));
  if (!ply) throw cannotOpen(*plyName);
  const Head head = readHead(ply, FileKind::ply);
  if (!head.ofKind) throw illegal();
  // The MAT file's form wins over the PLY file's own: a current PLY beside an old-form MAT is read
  // as old form. The PLY version decides only when no usable MAT file was found.
  ply.setOldForm(matForm.value_or(head.oldForm));
  return ply;
}

void convert_ply_to_dxf(const std::string& name, Settings& settings, dos::Output& out) {
  std::vector<std::string> read;
  SetFile ply = openPly(name, read);
  // `read` now holds the PLY file and perhaps a MAT file. An MSH file is not in it, but is covered
  // by settings.inputs.
  read.push_back(ply.path());
  const std::string output =
      settings.output.value_or(dos::withExtension(dos::pathBase(name), "dxf"));
  const auto isWritten = [&](const std::string& earlier) {
    return dos::sameOutput(output, earlier);
  };
  // Inputs of the same base name in different directories lead to one output name, and the second
  // would replace the first one's drawing.
  if (std::ranges::any_of(settings.written, isWritten)) {
    throw InputFailure{dos::format("%s: written already from another input\n", output)};
  }
  const auto isReplaced = [&](const std::string& input) {
    return dos::wouldReplace(output, input);
  };
  // Takes in the inputs still to come, as an early drawing could otherwise destroy a later input.
  if (std::ranges::any_of(read, isReplaced) || std::ranges::any_of(settings.inputs, isReplaced)) {
    throw InputFailure{dos::replacesInputLine(output)};
  }

  if (settings.verbose) out.print("convert from '%s' to '%s'\n", name, output);
  // Opened before the faces are read, so an output that can't be created fails early. The old file
  // stays until the commit.
  dos::StagedFile staged(output, dos::Mode::text);
  if (!staged) throw cannotOpen(output);
  const Drawing drawing = readDrawing(ply, settings.reverse_all, settings.verbose ? &out : nullptr);

  dos::OutputFile& file = staged.file();
  writeDxf(drawing, file);
  // Closing comes before the commit, so that a failed write is noticed while the old drawing is
  // still in place.
  if (!file.close()) throw InputFailure{dos::failureLine(output, file.error())};
  if (const std::error_code error = staged.commit()) {
    throw InputFailure{dos::commitFailureLines(output, staged, error)};
  }
  // Noted only after the commit, so an input that failed doesn't keep a later one from using the
  // name.
  settings.written.push_back(output);
  if (settings.verbose) out.write("\n");
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  console.err.write("mshcad: Quorvex model to DXF converter\n");
  const modelutil::ArgumentList list = modelutil::expand_arg_files(arguments, console.err);
  const auto [options, names] = dos::getOptions("mshcad", list.items, "vhro:");

  Settings settings;
  for (const auto& [letter, value] : options) {
    if (letter == 'v') settings.verbose = true;
    if (letter == 'r') settings.reverse_all = true;
    if (letter == 'o') settings.output = value;
    if (letter == 'h') {
      console.err.print("%s%s", cad_usage, cad_help);
      return 0;
    }
  }
  if (names.empty()) {
    console.err.write(cad_usage);
    return 1;
  }
  // With one name for several inputs, each drawing after the first would be refused, so nothing is
  // started.
  if (settings.output && names.size() > 1) {
    console.err.write("could not determin output filename\n");
    return 1;
  }

  settings.inputs = list.files;
  settings.inputs.insert(settings.inputs.end(), names.begin(), names.end());
  // Trouble with the argument files makes the run return 1 even if every conversion succeeds.
  bool complete = list.complete;
  for (const std::string& name : names) {
    try {
      convert_ply_to_dxf(name, settings, console.out);
    } catch (const InputFailure& failure) {
      console.err.write(failure.message);
      complete = false;
    }
  }
  return complete ? 0 : 1;
}

}  // namespace mshcad
