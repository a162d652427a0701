/*
 * Takes words off the front of the command line one by one and gathers their effect in a single
 * Settings object. parseLeadingOptions must run first, as it alone accepts the options for the
 * whole run; nextModel then gives one name per call. Placement is overwritten in place and not
 * reset between names, so a model's settings must be read before the next call of nextModel. An
 * unknown option ends the run before the first name and gives a warning after it.
 */
#include "mshbind/options.h"

#include <cmath>

#include "mshbind/failure.h"
#include "mshbind/identity.h"
#include "platform/dos/scanner.h"
#include "platform/dos/text.h"

namespace mshbind {
namespace {

using namespace toollib;
using dos::equalsIgnoreCase;

constexpr int lowestExponent = -15;
constexpr int highestExponent = 14;

/// The exponent of the first power of two that is not below a positive number.
int ceilLog2(double factor) {
  // frexp gives a fraction from 0.5 to below 1, so the exponent is already rounded up except at
  // exact powers of two. For 3 it gives 0.75 and 2, hence 2; for 4 it gives 0.5 and 3, hence 2 as
  // well.
  int exponent = 0;
  return std::frexp(factor, &exponent) == 0.5 ? exponent - 1 : exponent;
}

[[noreturn]] void badArgument(Context& context, std::string_view option, std::string_view value) {
  fatalError(context, exitCodes::badArgument, errorMessages::badArgument.format, option, value);
}

}  // namespace

void printUsage(dos::Output& stream) {
  stream.print("%s %s\n", version, releaseDate);
  stream.write(
      "Usage : mshbind [options] msh-names ...\n"
      "        mshbind [options] msh-names [options] msh-names ...\n"
      "        mshbind [options] arg-files ...\n"
      "        mshbind [options] prj-file\n"
      "   options:\n"
      "\t-o  file-name ... Set output file name             (default: a.gmf)\n"
      "\t-s  factor    ... Set scale factor (float)         (default: 1.0)\n"
      "\t-t  x y z     ... Set translation amounts          (default: 0 0 0)\n"
      "\t-id PRJ-file  ... Read PRJ file and create ID list (default: none)\n"
      "\t-info         ... Print details                    (default: OFF)\n"
      "\t-v            ... Set verbose mode ON              (default: OFF)\n");
}

bool OptionParser::parseLeadingOptions() {
  while (atOption()) {
    const std::string_view option = takeWord();
    if (!parsePlacementOption(option) && !parseRunOption(option)) {
      context_.errorStream.print("%s : Illegal option.\n", option);
      failWithUsage();
    }
  }
  return !words_.empty();
}

std::optional<std::string_view> OptionParser::nextModel() {
  while (atOption()) {
    const std::string_view option = takeWord();
    if (!parsePlacementOption(option)) {
      // Only the option word is used up. The word after it is shown but stays in place, to be read
      // in its turn.
      reportWarning(context_, errorMessages::badArgument.format, option,
                    words_.empty() ? "" : words_.front());
    }
  }
  if (words_.empty()) return std::nullopt;
  return takeWord();
}

bool OptionParser::atOption() const { return !words_.empty() && words_.front().starts_with('-'); }

std::string_view OptionParser::takeWord() {
  // A missing value ends the run. A leading '-' is not looked at here, so -t -5 0 0 gives a
  // negative amount.
  if (words_.empty()) failWithUsage();
  const std::string_view word = words_.front();
  words_ = words_.subspan(1);
  return word;
}

bool OptionParser::parsePlacementOption(std::string_view option) {
  const auto is = [&](std::string_view name) { return equalsIgnoreCase(option, name); };
  if (is("-s")) {
    setScale(option);
  } else if (is("-sa")) {
    setMultiplier(option);
  } else if (is("-t")) {
    for (std::int32_t& amount : settings_.placement.translation) amount = dos::toLong(takeWord());
  } else {
    return false;
  }
  return true;
}

bool OptionParser::parseRunOption(std::string_view option) {
  const auto is = [&](std::string_view name) { return equalsIgnoreCase(option, name); };
  if (is("-o")) {
    settings_.outputName = takeWord();
  } else if (is("-sc")) {
    setScale(option);
  } else if (is("-id")) {
    const std::string_view project = takeWord();
    // The first -id wins, but a repeated one must still use up its file name, or that would be
    // taken for a model.
    if (!settings_.projectName) settings_.projectName = project;
  } else if (is("-v")) {
    context_.verboseMode = true;
  } else if (is("-info")) {
    context_.infoLevel = 2;
  } else if (is("-a")) {
    settings_.layout = VramLayout::wide;
  } else if (is("-b")) {
    settings_.layout = VramLayout::tall;
  } else if (is("-help")) {
    printUsage(context_.errorStream);
  } else {
    return false;
  }
  return true;
}

void OptionParser::setScale(std::string_view option) {
  const std::string_view value = takeWord();
  const double factor = dos::toDouble(value);
  if (factor < 0) {
    fatalError(context_, exitCodes::failed, "Bad scale factor: %G (must be > 0)\n", factor);
  }
  // This must come before ceilLog2, as frexp leaves the exponent unspecified for infinity and NaN.
  // Zero and subnormal numbers stop here too.
  if (!std::isnormal(factor)) badArgument(context_, option, value);
  const int exponent = ceilLog2(factor);
  // The rounded exponent is checked, so 16384 passes as 2 to the 14th, while 16385 rounds up to
  // the 15th and is refused.
  if (exponent < lowestExponent || exponent > highestExponent) badArgument(context_, option, value);

  settings_.placement.scaleExponent = exponent;
  settings_.placement.multiplier = std::ldexp(1.0, exponent);
}

void OptionParser::setMultiplier(std::string_view option) {
  const std::string_view value = takeWord();
  const double factor = dos::toDouble(value);
  if (!std::isfinite(factor)) badArgument(context_, option, value);

  // Unlike setScale, this keeps the exact factor, even a negative one. Both write the same two
  // fields, so the later option replaces the earlier.
  settings_.placement.scaleExponent = 0;
  settings_.placement.multiplier = factor == 0 ? 1 : factor;  // 0 stands for "no multiplier"
}

void OptionParser::failWithUsage() {
  printUsage(context_.errorStream);
  progExit(exitCodes::failed);
}

}  // namespace mshbind
