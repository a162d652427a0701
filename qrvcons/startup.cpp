/*
 * Wraps a program's work with what comes before and after it. introduce() settles the rate, which
 * acceptRate() must then approve before the link is opened with it, and the remaining functions
 * read options and turn early ends into exit status 1.
 */
#include "qrvcons/startup.h"

#include "platform/dos/scanner.h"
#include "qrvcons/getioadr.h"
#include "qrvcons/ser98.h"

namespace qrvcons {
namespace {

// The banner's colour tells the version, 1.53, at a glance.
constexpr int minorVersion = 53;
// 53 % 6 is 5, which gives 36. The remainder keeps the colour within 31 to 36, clear of black (30)
// and white (37).
constexpr int bannerColour = 31 + minorVersion % 6;

}  // namespace

dos::Program onThisMachine(BoardProgram program, pc98::KeyboardUse use) {
  // Captures by value, because the returned program runs after this function's parameters are
  // gone.
  return [=](dos::Arguments arguments, dos::Console console) {
    return pc98::runNative(console, use, [&](pc98::Machine& machine) {
      try {
        return program(machine, arguments);
      } catch (const UserBreak&) {
        return 1;  // ESC ended a wait for a file after the program had told of its end
      }
    });
  };
}

std::int32_t introduce(pc98::Machine& machine, dos::Arguments arguments, std::string_view title,
                       std::string_view date) {
  machine.screen().print(
      "\033[%d;1m%s\n"
      "   for TKBX5100 %s (98)\n"
      "   type \033[7m F1 \033[0;%d;1m  ----> display help\n"
      "   when hung up try type \033[7m ESC \033[0m\n",
      bannerColour, title, date, bannerColour);
  std::int32_t rate = getioaddr(machine, arguments);
  for (const std::string& argument : arguments) {
    // A later -B overrides an earlier one as well as the rate from getioaddr().
    if (dos::Scanner scanner(argument); scanner.literal("-B")) scanner.read(rate);
  }
  return rate;
}

bool acceptRate(pc98::Machine& machine, std::int32_t rate) {
  if (rateDivisor(machine, rate) == 0) {
    machine.screen().write(
        "BAUDRATE not define !\nabort !\nPlease set TKBX5100 envelopment variable\n");
    return false;
  }
  machine.screen().print(" BAUDRATE = %ld\n", rate);
  return true;
}

std::string_view optionValue(dos::Arguments arguments, std::string_view option) {
  std::string_view value;
  for (const std::string_view argument : arguments) {
    // The value is a view into the argument's own text. An option given without a value looks like
    // one not given.
    if (argument.starts_with(option)) value = argument.substr(option.size());
  }
  return value;
}

int reportNoPrompt(pc98::Machine& machine, NoPrompt reason) {
  // An escape gets no message, as the user caused it.
  if (reason == NoPrompt::timedOut) machine.screen().write("TKBX5100 not ready!\n");
  return 1;
}

}  // namespace qrvcons
