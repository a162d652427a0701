/*
 * Converts each sound named on the command line into a file with the extension "swv". Options are
 * taken off the arguments first; then forEachJob pairs findInput, which picks the file to read,
 * with convert, which opens both ends and chooses a reader. A reader yields a Source that
 * describes the samples, and writeSwv takes them from the same open input, so the input must
 * outlive the reader. Failures travel as exceptions up to reportFailure in run.
 */
#include "sound/swvenc/swvenc.h"

#include <algorithm>

#include "platform/dos/path.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "sound/common/tool.h"
#include "sound/swvenc/aiff.h"
#include "sound/swvenc/swv_writer.h"
#include "sound/swvenc/wav.h"

namespace sound::swvenc {
namespace {

constexpr std::string_view usage =
    "Version 2.1 July 25 1996\n"
    "Usage : swvenc [-L | -1] [-R fs [-E]] aiff/WAV-files...\n"
    "   options:\n"
    "     -1 : force non-looping\n"
    "     -L : force looping\n"
    "     -R : RAW (16bit straight PCM) source\n"
    "     fs : sampling rate in Hz (ex: 44100)\n"
    "     -E : do not convert endian\n";

constexpr std::int32_t maxRawRate = 100000;

enum class LoopMode { byMarkers, always, never };

struct Options {
  LoopMode loopMode = LoopMode::byMarkers;
  std::optional<std::uint32_t> rawRate;
  bool littleEndian = false;
};

// The digit test covers the whole text, so a sign, a blank or a suffix is refused: "44100" passes,
// "-1" and "44k" do not.
std::uint32_t parseRate(std::string_view text) {
  const std::int32_t rate = dos::toLong(text);
  if (text.empty() || !std::all_of(text.begin(), text.end(), dos::isDigit) || rate > maxRawRate) {
    fail("\t*** fs must be between 0 and 48000\n");
  }
  return rate;
}

/// None when the command line asks for the usage.
std::optional<Options> takeOptions(dos::Arguments& arguments, dos::Output& err) {
  Options options;
  while (const std::optional<std::string> option = takeOption(arguments)) {
    const char letter = (*option)[1];  // so "-loop" and "-raw" serve too
    if (letter == '1') {
      options.loopMode = LoopMode::never;
    } else if (letter == 'l') {
      options.loopMode = LoopMode::always;
    } else if (letter == 'e') {
      options.littleEndian = true;
    } else if (letter == 'r' && !arguments.empty()) {
      // The rate is the word behind the option. When no word is left, the test above fails and the
      // usage is shown instead.
      const std::string& rate = takeArgument(arguments);
      err.print("raw mode, fs = %s\n", rate);
      options.rawRate = parseRate(rate);
    } else {
      return std::nullopt;
    }
  }
  if (arguments.empty()) return std::nullopt;
  return options;
}

// A raw file is taken under the name as typed, since no extension marks one. Otherwise "aif" is
// listed ahead of "wav".
std::string findInput(const std::string& argument, const Options& options) {
  if (options.rawRate) return argument;
  return firstReadable({dos::withExtension(argument, "aif"), dos::withExtension(argument, "wav")});
}

Source readRaw(dos::InputFile& file, std::string_view name, std::uint32_t rate) {
  // A pipe or a device has no length, and would pass for an empty sound.
  if (file.size() == 0 && file.get()) {
    // Reached when the size is 0 and yet something could be read. A file that is truly empty goes
    // on as a sound of no samples.
    throw Failure(dos::failureLine(name, std::make_error_code(std::errc::invalid_seek)));
  }
  // The division drops an incomplete sample at the end. Raw samples count as big-endian until
  // ConvertAiff applies the option that says otherwise.
  return {.size = file.size(),
          .sampleCount = file.size() / sampleSize,
          .rate = rate,
          .bigEndian = true};
}

/// A sound on its way from an open input to an open output.
struct Conversion {
  // The members refer to objects that convert owns, so a Conversion must not outlive that call.
  dos::InputFile& input;
  std::string_view inputName;
  dos::OutputFile& output;
  std::string_view soundName;
};

/// Neither the loop mode nor the byte order of the options applies.
void ConvertWav(const Conversion& sound) {
  writeSwv(sound.input, readWav(sound.input), sound.soundName, sound.output);
}

/// Also for raw samples, which are those of an AIFF file without its chunks.
void ConvertAiff(const Conversion& sound, const Options& options, dos::Output& err) {
  Source source = options.rawRate ? readRaw(sound.input, sound.inputName, *options.rawRate)
                                  : readAiff(sound.input, err);
  if (options.littleEndian) source.bigEndian = false;
  if (options.loopMode == LoopMode::never) source.loop.reset();
  // A loop that the file brings along is kept; only a sound without one is looped as a whole, so
  // 1000 samples give Loop{0, 1000}.
  if (options.loopMode == LoopMode::always && !source.loop) {
    source.loop = Loop{0, source.sampleCount};
  }
  writeSwv(sound.input, source, sound.soundName, sound.output);
}

void convert(const Job& job, const Options& options, dos::Output& err) {
  const std::string& inputName = job.inputs.front();
  dos::InputFile input(inputName, dos::Mode::binary);
  if (!input) fail("Can't open file : %s%s\n", job.argument, options.rawRate ? "" : "(.aif)");

  const std::string outputName = dos::withExtension(job.argument, "swv");
  spareInputs(outputName, job.inputs);
  dos::StagedFile staged =
      createOutput(outputName, dos::Mode::binary, "Can't open output file:%s\n");
  dos::OutputFile& output = staged.file();

  err.print("Processing: %s -> %s ...", inputName, outputName);
  const Conversion sound{input, inputName, output, dos::withoutExtension(job.argument)};
  // The name tested is that of the file found, and case counts. In raw mode even a ".wav" file
  // goes the other way, its header taken for samples.
  if (!options.rawRate && inputName.ends_with(".wav")) {
    ConvertWav(sound);
  } else {
    ConvertAiff(sound, options, err);
  }
  // Anything thrown above skips this step and the "done" after it.
  closeOutput(staged, outputName);
  err.write("done\n");
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  return reportFailure(console.err, -1, [&] {
    // Parsing belongs inside reportFailure because parseRate can fail.
    const std::optional<Options> options = takeOptions(arguments, console.err);
    if (!options) {
      console.err.write(usage);
      return 0;
    }
    forEachJob(
        arguments, [&](const std::string& argument) { return findInput(argument, *options); },
        [&](const Job& job) { convert(job, *options, console.err); });
    return 0;
  });
}

}  // namespace sound::swvenc
