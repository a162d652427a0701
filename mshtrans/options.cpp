/*
 * Parses the command line into TransOptions and turns those options back into the tag line for the
 * written files. Options come first, looked up in a table that tells how many values each one
 * takes, and the first word left without a leading dash is the MSH name. The tag lists the
 * settings in a fixed order, not as they were typed, and leaves out the ones still at their
 * defaults.
 */
#include "mshtrans/options.h"

#include <algorithm>
#include <utility>

#include "platform/dos/path.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "platform/dos/time_stamp.h"
#include "toollib/report.h"

namespace mshtrans {
namespace {

constexpr std::string_view shortVersion = "v1.81";

constexpr std::string_view usage =
    "Usage: mshtrans [options] MSH-name\n"
    "   options:\n"
    "\t-o MSH-name ... Set output name(no extention) (default: \"a\")\n"
    "\t-s x y z    ... Set scale factor              (default: 1.0 1.0 1.0)\n"
    "\t-r x y z    ... Set rotation angle            (default: 0 0 0 (degree))\n"
    "\t-t x y z    ... Set translation amounts       (default: 0 0 0)\n"
    "\t-rad        ... Use radian for rotation       (default: OFF)\n"
    "\t-l          ... Rotate/Scale locally          (default: OFF)\n"
    "\t-c          ... Share files if possible       (default: OFF)\n"
    "\t-c[pmg]     ... Share PLY/MAT/GRP file        (default: OFF)\n"
    "\t-k          ... Keep version                  (default: OFF)\n"
    "\t-v          ... Set verbose mode ON           (default: OFF)\n";

// Serves both the parser and the tag, so a letter means the same file when read and when written.
constexpr std::array<std::pair<char, ShareBit>, 3> shareLetters{
    {{'p', SHARE_PLY}, {'m', SHARE_MAT}, {'g', SHARE_GRP}}};

using Values = dos::Arguments;

struct Option {
  std::string_view word;
  std::size_t valueCount;
  // Receives all the remaining arguments, of which just the first valueCount are known to exist;
  // it must not read beyond them.
  void (*apply)(TransOptions&, Values);
};

Vector toVector(Values values) {
  return {dos::toDouble(values[0]), dos::toDouble(values[1]), dos::toDouble(values[2])};
}

// Words must be in lower case here, because the parser lowers what was typed before it compares.
// They match as a whole, so "-rad" is never taken for "-r". When options contradict or repeat each
// other the last one wins, as with -rad and -deg.
constexpr std::array<Option, 13> optionTable{{
    {"-o", 1, [](TransOptions& o, Values v) { o.outputBase = dos::withoutExtension(v[0]); }},
    {"-s", 3, [](TransOptions& o, Values v) { o.transform.scale = toVector(v); }},
    {"-r", 3, [](TransOptions& o, Values v) { o.transform.rotation = toVector(v); }},
    {"-t", 3, [](TransOptions& o, Values v) { o.transform.translation = toVector(v); }},
    {"-v", 0, [](TransOptions& o, Values) { o.verboseMode = true; }},
    {"-rad", 0, [](TransOptions& o, Values) { o.transform.useRadians = true; }},
    {"-deg", 0, [](TransOptions& o, Values) { o.transform.useRadians = false; }},
    {"-quiet", 0, [](TransOptions& o, Values) { o.quiet = true; }},
    {"-q", 0, [](TransOptions& o, Values) { o.quiet = true; }},
    {"-l", 0, [](TransOptions& o, Values) { o.transform.aboutCentre = true; }},
    {"-share", 0, [](TransOptions& o, Values) { o.shareAll = true; }},
    {"-c", 0, [](TransOptions& o, Values) { o.shareAll = true; }},
    {"-k", 0, [](TransOptions& o, Values) { o.keepVersion = true; }},
}};

[[noreturn]] void transUsage(toollib::Context& context) {
  context.errorStream.print("%s\n%s", versionAndDate, usage);
  toollib::progExit(1);
}

}  // namespace

TransOptions parseTransOptions(toollib::Context& context, dos::Arguments arguments) {
  TransOptions options;
  while (!arguments.empty() && arguments.front().starts_with('-')) {
    // Stays valid after the subspan below, which moves the view and not the strings.
    const std::string& typed = arguments.front();
    const std::string word = dos::toLower(typed);
    arguments = arguments.subspan(1);

    const auto* option = std::ranges::find(optionTable, word, &Option::word);
    if (option != optionTable.end()) {
      // Guards the unchecked indexing in the table's functions.
      if (arguments.size() < option->valueCount) transUsage(context);
      option->apply(options, arguments);
      // Values are skipped by count, so the -1 in "-t -1 0 0" is never looked at as an option.
      arguments = arguments.subspan(option->valueCount);
    } else if (word.starts_with("-c")) {
      // Plain "-c" was found in the table, so here letters may follow: "-cpg" sets 1 | 4 = 5.
      // Repeated options add their bits.
      for (const auto& [letter, bit] : shareLetters) {
        if (word.find(letter) != std::string::npos) options.shareMask |= bit;
      }
    } else {
      // Asking for help shows the usage without a complaint, but ends the run in the same way.
      if (word != "-help") context.errorStream.print("Illegal option: %s!\n", typed);
      transUsage(context);
    }
  }
  if (arguments.empty()) transUsage(context);
  options.mshName = arguments.front();
  return options;
}

std::string mktag(const TransOptions& options, std::string_view source) {
  const TransformSettings& transform = options.transform;
  // A scale of 2 1 1 with keepVersion gives "# Created by mshtrans(v1.81) -s 2 1 1 -k from ...".
  // The output name, verbose and quiet are not recorded.
  std::string tag = dos::format("# Created by mshtrans(%s) ", shortVersion);
  const auto addVector = [&](std::string_view option, const Vector& vector) {
    dos::appendFormat(tag, "%s %G %G %G ", option, vector[0], vector[1], vector[2]);
  };

  if (transform.aboutCentre) tag += "-l ";
  if (transform.scales()) addVector("-s", transform.scale);
  if (transform.useRadians) tag += "-rad ";
  if (transform.rotates()) addVector("-r", transform.rotation);
  if (transform.translates()) addVector("-t", transform.translation);
  if (options.shareAll) tag += "-c ";
  // A mask of 5 is written as "-cpg". The mask is read when a file is queued, so bits cleared
  // before then are absent from its tag.
  if (options.shareMask != 0) {
    tag += "-c";
    for (const auto& [letter, bit] : shareLetters) {
      if ((options.shareMask & bit) != 0) tag += letter;
    }
    tag += ' ';
  }
  if (options.keepVersion) tag += "-k ";
  dos::appendFormat(tag, "from \"%s\" at %s\n", dos::pathBase(source), dos::timeStamp());
  return tag;
}

}  // namespace mshtrans
