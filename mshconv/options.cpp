/*
 * Turns the words of the command line into an Options value, or ends the run with the usage text
 * or an error. One scanner takes words from the front of a shrinking list and offers each option
 * to the switch table, the axes, the -quad forms and the options with values, until one accepts
 * it. All of them write to the same Options, so where two options set one field, the later wins.
 * The first word that does not begin with a sign ends the options, and from there on all words are
 * file names.
 */
#include "mshconv/options.h"

#include <algorithm>

#include "mshconv/exit_codes.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "toollib/report.h"

namespace mshconv {
namespace {

[[noreturn]] void print_usage(const Release& release, dos::Output& err) {
  const std::string_view optionLines[] = {
      "-o   file-name ... Set output MSH name        (no extension)",
      "-col r g b     ... Set color                  (default: 200 200 200)",
      "-cl            ... Dump undefined colors      (default: OFF)",
      "-cf  file-name ... Read color table file      (default: none)",
      "-info          ... Print DXF infomation       (default: OFF)",
      "-max n_poly    ... Set maximum polygons       (default: 10000)",
      "-nopl          ... Ignore POLYLINEs           (default: OFF)",
      release.quadUsage,
      "-s | -g        ... Set smooth shading ON      (default: OFF)",
      "-e   distance  ... Set error of vertex        (default: 0.0)",
      "-r             ... Reduce normals             (default: OFF)",
      "-n | -nolight  ... Create no normal           (default: OFF)",
      "-sc  factor    ... Set scale factor           (default: 1.0)",
      "-t   x y z     ... Set translation amounts    (default: 0.0 0.0 0.0)",
      "-auto          ... Auto-resize/translate to fit   (default: OFF)",
      "-back          ... Generate back-face polygons    (default: OFF)",
      "-both          ... Generate no-back-clip polygons (default: OFF)",
      "-dup           ... Double polygons for both faces (default: OFF)",
      "-Y-Z, -Y+Z...  ... Set coordinate system      (default: -Y+Z)",
      "-v             ... Set verbose mode ON        (default: OFF)",
  };
  err.print("%s %s\n", release.version, release.buildDate);
  err.write("Usage : mshconv [options] DXF-files...\n");
  err.write("   options:\n");
  for (const std::string_view line : optionLines) err.print("\t%s\n", line);
  toollib::progExit(exitCodes::usage);
}

/// The options that take no value.
struct Switch {
  std::string_view name;
  // A plain function pointer, so an entry's lambda can't capture anything.
  void (*set)(Options&);
};

// Names are compared whole and without regard to case, so "-v" doesn't catch "-v1" and the order
// of the entries is free.
constexpr Switch switches[] = {
    {"-cl", [](Options& o) { o.listColours = true, o.singleColour = false; }},
    {"-s", [](Options& o) { o.smooth = true; }},
    {"-g", [](Options& o) { o.smooth = true; }},
    {"-v", [](Options& o) { o.verbose = true; }},
    {"-quiet", [](Options& o) { o.quiet = true, o.verbose = o.trace = false; }},
    {"-dump", [](Options& o) { o.trace = false; }},  // a lower level of trace, with no output
    {"-trace", [](Options& o) { o.trace = true; }},
    {"-nopl", [](Options& o) { o.ignorePolylines = true; }},
    {"-line", [](Options&) {}},
    {"-back", [](Options& o) { o.faceMode = FaceMode::back; }},
    {"-both", [](Options& o) { o.faceMode = FaceMode::both; }},
    {"-dup", [](Options& o) { o.faceMode = FaceMode::doubled; }},
    {"-nogrp", [](Options& o) { o.groups = false; }},
    {"-auto", [](Options& o) { o.autoFit = true; }},
    {"-info", [](Options& o) { o.infoOnly = o.verbose = true; }},
    {"-tri", [](Options& o) { o.polygonMode = PolygonMode::triangles; }},
    {"-jp", [](Options& o) { o.binaryCheck = false; }},
    {"-ascii", [](Options& o) { o.binaryCheck = true; }},
    {"-v1", [](Options& o) { o.version = mshformat::versions::oldForm; }},
    {"-v2", [](Options& o) { o.version = mshformat::versions::current; }},
    {"-r", [](Options& o) { o.normalsMode = NormalsMode::reduced; }},
    {"-n", [](Options& o) { o.normalsMode = NormalsMode::none; }},
    {"-nolight", [](Options& o) { o.normalsMode = NormalsMode::none; }},
    {"-skip", [](Options& o) { o.skipBlankLines = true; }},
};

struct AxesOption {
  std::string_view name;
  Axes axes;
};

// The values are whether Y comes first, the sign of Y and the sign of Z, in this order even where
// the name begins with Z: "+Z-Y" is {false, -1, +1}.
constexpr AxesOption axesOptions[] = {
    {"+Y+Z", {true, +1, +1}},  {"+Y-Z", {true, +1, -1}},  {"-Y+Z", {true, -1, +1}},
    {"-Y-Z", {true, -1, -1}},  {"+Z+Y", {false, +1, +1}}, {"+Z-Y", {false, -1, +1}},
    {"-Z+Y", {false, +1, -1}}, {"-Z-Y", {false, -1, -1}},
};

// Tells an optional angle from whatever else may follow: "22.5" passes, while "-e" and "part.dxf"
// do not.
bool isAngle(std::string_view word) {
  return !word.empty() && word.find_first_not_of("0123456789.") == std::string_view::npos;
}

// Good for one scan, which uses up the words. The release and the context are held by reference
// and have to outlive it.
class OptionScan {
 public:
  OptionScan(dos::Arguments arguments, const Release& release, toollib::Context& context)
      : rest_(arguments), release_(release), context_(context) {}

  Options scan() {
    while (!rest_.empty() && (rest_[0].starts_with('-') || rest_[0].starts_with('+'))) {
      option_ = takeWord();
      // The first function that accepts the option ends the chain. An option that the release
      // lacks is offered to none of them and is reported like an unknown one.
      if (!isMissing() && (takeSwitch() || takeAxes() || takeQuad() || takeWithValues())) continue;
      context_.errorStream.print("Illegal option : \"%s\"\n", option_);
      usage();
    }
    if (rest_.empty()) usage();
    options_.files = rest_;
    return options_;
  }

 private:
  [[nodiscard]] bool is(std::string_view name) const {
    return dos::equalsIgnoreCase(option_, name);
  }

  [[nodiscard]] bool isMissing() const {
    return std::any_of(release_.missingOptions.begin(), release_.missingOptions.end(),
                       [&](std::string_view name) { return is(name); });
  }

  bool takeSwitch() {
    const Switch* found = std::find_if(std::begin(switches), std::end(switches),
                                       [&](const Switch& entry) { return is(entry.name); });
    if (found == std::end(switches)) return false;
    found->set(options_);
    return true;
  }

  /// Besides the eight full forms, "-Y..." and "-Z..." set their own half, and "+..." sets nothing.
  bool takeAxes() {
    for (const auto& [name, axes] : axesOptions) {
      if (!is(name)) continue;
      options_.axes = axes;
      options_.axesText = option_;
      return true;
    }
    if (dos::startsWithIgnoreCase(option_, "-Y")) {
      // Z keeps the sign it had, but Y now comes first: "-Z+Y" followed by "-Y" gives {true, -1,
      // -1}.
      options_.axes = {true, -1, options_.axes.zSign};
      return true;
    }
    if (dos::startsWithIgnoreCase(option_, "-Z")) {
      options_.axes = {false, options_.axes.ySign, -1};
      return true;
    }
    return option_.starts_with('+');
  }

  bool takeQuad() {
    // The longer names have to be tried before "-quad", which begins them both and would take
    // their place.
    if (dos::startsWithIgnoreCase(option_, "-quad2")) {
      options_.polygonMode = PolygonMode::pairTriangles;
      // The angle may be left out: "-quad2 30 a.dxf" takes the 30, while "-quad2 a.dxf" keeps the
      // angle as it was and leaves the name to the file list. Without pairing in the release, the
      // next word is not looked at.
      if (release_.pairsTriangles && !rest_.empty() && isAngle(rest_[0])) {
        options_.pairingAngle = takeNumber();
      }
    } else if (dos::startsWithIgnoreCase(option_, "-quad3")) {
      options_.polygonMode = PolygonMode::allQuadrangles;
    } else if (dos::startsWithIgnoreCase(option_, "-quad")) {
      options_.polygonMode = PolygonMode::keepQuadrangles;
    } else {
      return false;
    }
    return true;
  }

  bool takeWithValues() {
    if (is("-o")) {
      options_.outputBase = takeWord();
    } else if (is("-col")) {
      // Braces make the three calls run from left to right. As plain function arguments they could
      // run in another order and mix up the components.
      options_.defaultColour = {takeByte(), takeByte(), takeByte()};
      // "-cf" and "-cl" clear this flag, so the last of the three options decides it.
      options_.singleColour = true;
    } else if (is("-cf")) {
      options_.colourFile = takeWord();
      options_.singleColour = false;
    } else if (is("-sc")) {
      options_.placement.scale = takeNumber();
      // A scale of zero would put every point at the translation. A negative one is accepted.
      if (options_.placement.scale == 0) wrongArgument(exitCodes::badNumber);
    } else if (is("-t")) {
      // Typed in the axes of the files written, so z is turned round for model space: "-t 1 2 3"
      // is kept as (1, 2, -3).
      options_.placement.translation = flipZ({takeNumber(), takeNumber(), takeNumber()});
    } else if (is("-max")) {
      options_.maxPolygons = takeMaximum();
    } else if (is("-e")) {
      options_.mergeDistance = takeNumber();
    } else if (is("-a")) {
      // The value is dropped, but has to be taken, or it would end the options as the first file
      // name.
      takeWord();
    } else {
      return false;
    }
    return true;
  }

  // Takes the next word whatever it begins with, so that a value such as "-5" is not held to be an
  // option. Running out of words ends the run with the usage text.
  std::string_view takeWord() {
    if (rest_.empty()) usage();
    word_ = rest_[0];
    rest_ = rest_.subspan(1);
    return word_;
  }

  // Keeps the low eight bits of the number: 300 becomes 44, and -1 becomes 255.
  std::uint8_t takeByte() { return static_cast<std::uint8_t>(dos::toLong(takeWord())); }

  double takeNumber() {
    const double number = dos::toDouble(takeWord());
    if (!std::isfinite(number)) wrongArgument(exitCodes::badNumber);
    return number;
  }

  /// mshconvw sends limits above 32767 as the negative number with the same 16 bits.
  std::size_t takeMaximum() {
    const std::int32_t number = dos::toLong(takeWord());
    // A limit of 40000 arrives as -25536, and the cast to 16 bits brings 40000 back.
    const std::size_t limit = number < 0 ? static_cast<std::uint16_t>(number) : number;
    if (limit == 0) wrongArgument(exitCodes::badMaximum);
    // Larger limits are cut down without a message: 100000 becomes 65535.
    return std::min(limit, maxElements);
  }

  // Names the word taken last, so a value has to be checked before the next one is taken.
  [[noreturn]] void wrongArgument(int code) const {
    toollib::fatalError(context_, code, "Option \"%s\" has a wrong argument: \"%s\"\n", option_,
                        word_);
  }

  [[noreturn]] void usage() const { print_usage(release_, context_.errorStream); }

  dos::Arguments rest_;
  const Release& release_;
  toollib::Context& context_;
  Options options_;
  std::string_view option_;
  std::string_view word_;  // the last one taken
};

}  // namespace

Options parse_options(dos::Arguments arguments, const Release& release, toollib::Context& context) {
  return OptionScan(arguments, release, context).scan();
}

}  // namespace mshconv
