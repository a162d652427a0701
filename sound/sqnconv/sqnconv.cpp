/*
 * Runs the command line: options are taken off first and hold for every file, then each remaining
 * argument becomes a job for `convert`. A job loads the whole input, has it parsed and converted
 * in memory, writes the result through a staged output file and, unless quiet, lists the
 * controllers and meta events it met. Failures are thrown from wherever they arise and handled in
 * one place, around the loop over the jobs.
 */
#include "sound/sqnconv/sqnconv.h"

#include "platform/dos/path.h"
#include "sound/common/tool.h"
#include "sound/sqnconv/smf.h"
#include "sound/sqnconv/sqn.h"

namespace sound::sqnconv {
namespace {

constexpr std::string_view usage =
    "Version 2.0 May 1 1996\n"
    "Usage : sqnconv [-V] [-Q] [-B] smf-files...\n"
    "   options:\n"
    "     -Q : quiet mode (no remove warnings)\n"
    "     -V : verbose mode for CC and ME detection\n"
    "            CC: control change, ME: meta event\n"
    "     -B : force remove BankChange CC(#0)\n";

// A read that fills the buffer counts as too long, so the largest file accepted has 65535 bytes.
constexpr std::size_t sizeLimit = 65536;

enum class Verbosity { quiet, normal, verbose };

struct Options {
  Verbosity verbosity = Verbosity::normal;
  BankSelect bankSelect = BankSelect::keep;
};

/// None when the command line asks for the usage.
std::optional<Options> takeOptions(dos::Arguments& arguments) {
  Options options;
  while (const std::optional<std::string> option = takeOption(arguments)) {
    if (option == "-v") {
      options.verbosity = Verbosity::verbose;
    } else if (option == "-q") {
      options.verbosity = Verbosity::quiet;
    } else if (option == "-b") {
      options.bankSelect = BankSelect::remove;
    } else {
      return std::nullopt;
    }
  }
  // Options alone are not enough: at least one file must be named.
  if (arguments.empty()) return std::nullopt;
  return options;
}

// A name with an extension is taken as it stands. Otherwise the bare name comes first, then
// `.mid`, then `.smf`.
std::string findInput(const std::string& argument) {
  if (dos::pathExt(argument)) return argument;
  return firstReadable({argument, argument + ".mid", argument + ".smf"});
}

dos::Bytes load(dos::InputFile& input) {
  dos::Bytes bytes(sizeLimit);
  const std::size_t size = input.read(bytes);
  if (size == sizeLimit) fail("abort\nfile must be less than %ld byte.", sizeLimit);
  if (input.error()) {
    std::string message = "read error(2)\n";
    // The buffer still has its full size here, so there are sixteen bytes to show however few were
    // read.
    for (const int byte : std::span(bytes).first(16)) dos::appendFormat(message, "%02x ", byte);
    throw Failure(message);
  }
  bytes.resize(size);
  return bytes;
}

void report(const UsageTable& table, Verbosity verbosity, dos::Output& err) {
  for (std::size_t number = 0; number < table.size(); ++number) {
    const auto [count, removed] = table[number];
    // Removed numbers are listed in normal mode too; those that were merely used appear only in
    // verbose mode.
    if (removed || (count != 0 && verbosity == Verbosity::verbose)) {
      err.print("\t%3ld (0x%02lx) - %3ld%s\n", number, number, count, removed ? " -> removed" : "");
    }
  }
}

void convert(const Job& job, const Options& options, dos::Output& err) {
  const std::string& inputName = job.inputs.front();
  // The input is opened before the output is created, so a missing input fails without leaving an
  // output behind.
  dos::InputFile input(inputName, dos::Mode::binary);
  if (!input) fail("Can't open file : %s(.smf/.mid)\n", job.argument);

  // The name comes from the argument as typed, not from the input that was found for it.
  const std::string outputName = dos::withExtension(job.argument, "sqn");
  spareInputs(outputName, job.inputs);
  dos::StagedFile staged = createOutput(outputName, dos::Mode::binary, "Can't create file:%s\n");
  dos::OutputFile& output = staged.file();

  const bool quiet = options.verbosity == Verbosity::quiet;
  if (!quiet) err.print("Processing: %s -> %s...", inputName, outputName);
  // The song's events point into this buffer, so it has to outlive the conversion.
  const dos::Bytes smf = load(input);
  const Sequence sequence = ConvertSmf(readSmf(smf), options.bankSelect);
  output.write(sequence.file);
  if (!output.close()) {
    // The position tells how far the output got: below 15 bytes not even the header was complete,
    // and the first message is used.
    fail(output.tell() < sqnHeaderSize ? "write error(1)\n" : "error in put_data()\n");
  }
  closeOutput(staged, outputName);
  if (quiet) return;

  err.print("\n\ncontrol changes used in %s:\n", inputName);
  report(sequence.controllers, options.verbosity, err);
  err.print("\nmeta events used in %s:\n", inputName);
  report(sequence.metaEvents, options.verbosity, err);
  err.write("done.\n");
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  const std::optional<Options> options = takeOptions(arguments);
  // Asking for the usage is no failure, so the result is 0.
  if (!options) {
    console.err.write(usage);
    return 0;
  }
  return reportFailure(console.err, -1, [&] {
    forEachJob(arguments, findInput, [&](const Job& job) { convert(job, *options, console.err); });
    return 0;
  });
}

}  // namespace sound::sqnconv
