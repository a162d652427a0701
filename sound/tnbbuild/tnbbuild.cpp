/*
 * Builds a bank from a definition and a list of SWV files, or prints an existing bank as text; the
 * parsed options decide which. A build measures all waveforms and reads the whole definition
 * before it writes, because the part that comes first in the bank holds the counts and sizes of
 * what follows. The waveform bodies are then appended in the order of the command line, which is
 * also the order of the size table. Failures end up in run, which turns them into an exit code.
 */
#include "sound/tnbbuild/tnbbuild.h"

#include <new>

#include "sound/common/bank.h"
#include "sound/common/swv.h"
#include "sound/common/tool.h"
#include "sound/tnbbuild/definition.h"
#include "sound/tnbbuild/dump.h"

namespace sound::tnbbuild {
namespace {

constexpr std::string_view usage =
    "Version 2.0 May 1 1996\n"
    "Usage : tnbbuild -f def_file -o tnb_file  swv_files.....\n"
    "        tnbbuild -r tnb_file [-o def_file]\n"
    "   options:\n"
    "     -f def_file : parse the definition file (def -> TNB)\n"
    "     -o tnb_file : destination TNB file\n"
    "     -r tnb_file : parse the TNB (SWV -> def)\n"
    "     -o def_file : destination DEF file (default: stdout)\n";

constexpr std::string_view cannotOpen = "cannot open file : '%s'\n";
// The largest body whose size, counted in units, still fits 16 bits.
constexpr std::uint32_t maxBodySize = 0xFFFF * tnb::sizeUnit;

// A value in bankToDump selects the dump, which then ignores the definition and the waveforms.
struct Options {
  std::optional<std::string> definition;
  std::optional<std::string> bankToDump;
  std::optional<std::string> output;
  dos::Arguments waveforms;
};

Options parseOptions(dos::Arguments arguments) {
  Options options;
  // Stops at the first word without a dash, so options must precede the waveforms.
  while (!arguments.empty() && arguments.front().starts_with('-')) {
    const std::string& option = takeArgument(arguments);
    const auto value = [&] {
      // An option that is the last word has no value and ends in the usage.
      if (arguments.empty()) fail(usage);
      return takeArgument(arguments);
    };
    if (option == "-f") options.definition = value();
    if (option == "-r") options.bankToDump = value();
    if (option == "-o") options.output = value();
  }
  options.waveforms = arguments;
  // A dump needs only its bank. A build needs an output and at least one waveform, but no
  // definition file, since standard input can stand in for it.
  if (!options.bankToDump && (!options.output || arguments.empty())) fail(usage);
  return options;
}

/// The size of each waveform without its header.
std::vector<std::uint32_t> measureBodies(dos::Arguments waveforms) {
  if (waveforms.size() > tnb::maxWaveforms) {
    fail("too many SWV files : %d (at most %d)\n", waveforms.size(), tnb::maxWaveforms);
  }
  std::vector<std::uint32_t> sizes;
  for (const std::string& name : waveforms) {
    const dos::InputFile file(name, dos::Mode::binary);
    if (file.error() == std::errc::no_such_file_or_directory) {
      // One size is stored for each file passed, so this is the file's position counted from 1.
      fail("SWV(%d) not found.\n", sizes.size() + 1);
    }
    if (!file) fail(cannotOpen, name);
    // Must come before the subtraction, which is unsigned and would wrap for a shorter file.
    if (file.size() < swv::headerSize) fail("%s: shorter than an SWV header\n", name);
    const std::uint64_t size = file.size() - swv::headerSize;
    if (size > maxBodySize) fail("%s: more than %d bytes of waveform\n", name, maxBodySize);
    // A rounded entry would misplace every waveform behind this one.
    if (size % tnb::sizeUnit != 0) {
      fail("%s: waveform size is no multiple of %d\n", name, tnb::sizeUnit);
    }
    // The limit checked above makes this cast lossless.
    sizes.push_back(static_cast<std::uint32_t>(size));
  }
  return sizes;
}

/// All that precedes the waveforms. The header's counts are made to agree with what follows them.
dos::Bytes headerPart(const Definition& definition, std::span<const std::uint32_t> bodySizes,
                      dos::Output& err) {
  dos::Bytes bytes(definition.header.begin(), definition.header.end());
  for (const tnb::ProgAtr& program : definition.programs) dos::append(bytes, program);
  std::size_t usedPrograms = 0;
  for (std::size_t number = 0; number < tnb::programCount; ++number) {
    // Only used programs have their tones in the bank, and the header's count of programs must
    // match the blocks written here.
    if (tnb::program::tones.get(definition.programs[number]) == 0) continue;
    for (const tnb::SwvAtr& tone : definition.tones[number]) dos::append(bytes, tone);
    ++usedPrograms;
  }

  tnb::SizeTable sizes{};
  auto fileSize = static_cast<std::uint32_t>(tnb::headerPartSize(usedPrograms));
  for (std::size_t i = 0; i < bodySizes.size(); ++i) {
    // Entry 0 stays zero; the first waveform has entry 1. The division leaves no remainder, since
    // measureBodies refuses other sizes.
    tnb::sizeEntry(i + 1).set(sizes, bodySizes[i] / tnb::sizeUnit);
    fileSize += bodySizes[i];
  }
  dos::append(bytes, sizes);

  const auto correct = [&](const tnb::Field& field, std::string_view what, std::size_t count) {
    // The header stands at the front of the bytes, so its fields can be read and corrected in
    // place. A wrong count costs a warning, not the build.
    if (field.get(bytes) == count) return;
    err.print("warning: hdr.%s(%d) != %s(%d)\n", field.key, field.get(bytes), what, count);
    field.set(bytes, static_cast<std::uint32_t>(count));
  };
  correct(tnb::header::ws, "nswvs", bodySizes.size());
  correct(tnb::header::ps, "nprogs", usedPrograms);
  // Size and version are set without a warning, whatever the definition said.
  tnb::header::fsize.set(bytes, fileSize);
  tnb::header::ver.set(bytes, tnb::version);
  return bytes;
}

void copyBody(const std::string& name, std::uint32_t size, dos::OutputFile& bank) {
  dos::InputFile file(name, dos::Mode::binary);
  if (!file) fail(cannotOpen, name);
  file.seek(swv::headerSize);
  // Compares with the size measured earlier, because a file that changed since would shift all
  // waveforms behind it. After a write error a short copy is no sign of a bad input, and
  // closeOutput gets to deal with the bank.
  if (copyRest(file, bank) != size && !bank.error()) fail("read error : '%s'\n", name);
}

int build(const Options& options, dos::Output& err) {
  // With standard input this name serves for the messages and the check against the output.
  const std::string textName = options.definition.value_or("/dev/stdin");
  dos::InputFile text = options.definition ? dos::InputFile(textName, dos::Mode::text)
                                           : dos::InputFile::standardInput(dos::Mode::text);
  if (!text) fail("DEF open failed : '%s'\n", textName);
  // Both checks run before the output is created.
  spareInputs(*options.output, {&textName, 1});
  spareInputs(*options.output, options.waveforms);
  dos::StagedFile staged =
      createOutput(*options.output, dos::Mode::binary, "TNB open failed : '%s'\n");
  dos::OutputFile& bank = staged.file();

  const std::vector<std::uint32_t> sizes = measureBodies(options.waveforms);
  const Definition definition = readDefinition(text, err);
  // The parser sees an error as the end of the text, so without this test a definition cut short
  // would pass for a whole one.
  if (text.error()) throw Failure(dos::failureLine(textName, text.error()));

  bank.write(headerPart(definition, sizes, err));
  for (std::size_t i = 0; i < sizes.size(); ++i) copyBody(options.waveforms[i], sizes[i], bank);
  closeOutput(staged, *options.output);
  // The bank is written even when lines were skipped; only the exit code tells.
  return definition.skippedLines ? 1 : 0;
}

int dump(const Options& options, dos::Output& out) {
  std::string name = *options.bankToDump;
  dos::InputFile bank(name, dos::Mode::binary);
  // Extends the name in place, so the check below and dumpBank get the name that was tried last.
  if (!bank) bank = dos::InputFile(name += ".tnb", dos::Mode::binary);

  std::optional<dos::StagedFile> text;
  if (options.output) {
    spareInputs(*options.output, {&name, 1});
    text = createOutput(*options.output, dos::Mode::text, cannotOpen);
  }
  // The message gives the name as typed, without the added extension.
  if (!bank) fail(cannotOpen, *options.bankToDump);

  dumpBank(bank, name, text ? text->file() : out);
  if (text) closeOutput(*text, *options.output);
  return 0;
}

int BuildOrDumpBank(dos::Arguments arguments, dos::Console console) {
  const Options options = parseOptions(arguments);
  return options.bankToDump ? dump(options, console.out) : build(options, console.err);
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  try {
    return reportFailure(console.err, 1, [&] { return BuildOrDumpBank(arguments, console); });
  } catch (const std::bad_alloc&) {
    // Running out of memory has its own exit code, -1, apart from the 1 of other failures.
    console.err.write("memory shortage(1)\n");
    return -1;
  }
}

}  // namespace sound::tnbbuild
