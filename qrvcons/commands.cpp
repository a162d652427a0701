/*
 * Runs the console's local commands, which are given either by a function key or by name. Both
 * ways search commandtable: lcmdkick matches a key and its prefix and calls the entry function,
 * which asks for an argument where one is needed, while lcmdexec matches a name and hands the rest
 * of the text to the action. Most entry functions end in the same action as the name. The Result
 * tells the caller whether the command was done, failed or asks to leave the program.
 */
#include "qrvcons/commands.h"

#include "platform/dos/program.h"
#include "platform/dos/scanner.h"
#include "qrvcons/download.h"
#include "qrvcons/lib/text.h"
#include "qrvcons/memory.h"

namespace qrvcons {
namespace {

using key::f;
using Text = std::string_view;

constexpr char editToggleByte = 0x15;

// The help texts are written by hand and not made from commandtable, so a changed key or name has
// to be changed here as well.
constexpr Text susage =
    "       [F1]  [F2]  [F3]  [F4]    [F5]  [F6]  [F7]  [F8]    [F9]  [F10]\r\n"
    "       help  dos   auto  load    log               edit     -      -  \r\n"
    "[F9]+  help              mpoke  logstop                               \r\n"
    "[F10]+ help  quit        mdump \r\n";

constexpr Text lusage =
    "   Key functions                           Local command for auto\r\n"
    "-------------------------------------- | --------------------------------------\r\n"
    "  F1      - display this message       |  help\r\n"
    "  F2      - execute dos command        |  dos{sh,!} <dos command strings>\r\n"
    "  F10 F2  - exit this program          |  quit\r\n"
    "  F3      - auto operation             |  auto <filename>\r\n"
    "  F4      - formated file down load    |  load <filename>\r\n"
    "  F9 F4   - binary file down load      |  mpoke <filename> <address>\r\n"
    "  F10 F4  - binary file up load        |  mdump <filename> <address> <size>\r\n"
    "  F5      - operation logging start    |  log <filename>\r\n"
    "  F9 F5   - logging stop               |  log\r\n"
    "  F8      - local edit mode toggle     |  \r\n"
    "                                       |  auto-again\r\n"
    "                                       |  wait-prompt\r\n"
    "                                       |  sleep <sec>\r\n"
    "                                       |  pause [<strings>]\r\n"
    "                                       |  echo <strings>\r\n"
    "                                       |  beep\r\n";

constexpr Text f9usage =
    "    F9 F4   - binary file down load\r\n"
    "    F9 F5   - logging stop\r\n";

constexpr Text f10usage =
    "    F10 F2  - exit this program\r\n"
    "    F10 F4  - binary file up load\r\n";

// Returns done, so that a command that only prints can end with it.
template <typename... Args>
Result show(Console& console, Text pattern, const Args&... args) {
  console.board.display.dispf(pattern, args...);
  return Result::done;
}

// The help goes in as an argument, not as the pattern, and the colour is reset after it.
Result showHelp(Console& console, Text help) { return show(console, "\033[36m%s\033[0m", help); }

// For an output file that is in use as a script or as the log; nothing has been opened or written
// by then.
Result refuseOutput(Console& console, Text name) {
  console.board.machine.reportError(dos::replacesInputLine(name));
  return Result::failed;
}

// By name. The argument comes without leading blanks.

Result help_auto(Console& console, Text) { return showHelp(console, lusage); }
Result helpf9_auto(Console& console, Text) { return showHelp(console, f9usage); }
Result helpf10_auto(Console& console, Text) { return showHelp(console, f10usage); }
Result quit_auto(Console&, Text) { return Result::leave; }
Result beep_auto(Console& console, Text) { return show(console, "\a"); }
Result echo_auto(Console& console, Text text) { return show(console, "%s\n\r", text); }
Result auto_auto(Console& console, Text name) { return console.scripts.auto_auto(name); }
Result ld2_auto(Console& console, Text text) { return qrvcons::ld2_auto(console.board, text); }
Result ld_auto(Console& console, Text text) { return qrvcons::ld_auto(console.board, text); }

Result save_auto(Console& console, Text text) {
  Text rest = text;
  // takeWord works on a copy, because the command itself needs the whole text, name included.
  const Text name = takeWord(rest);
  if (console.scripts.areReadFrom(name) || console.log.isWrittenTo(name)) {
    return refuseOutput(console, name);
  }
  return qrvcons::save_auto(console.board, text);
}

// An empty name is how logoff_ent and a bare "log" stop the logging. Logging into a script that is
// being read is refused.
Result log_auto(Console& console, Text name) {
  if (console.scripts.areReadFrom(name)) return refuseOutput(console, name);
  console.log.log_auto(name);
  return Result::done;
}

Result dos_auto(Console& console, Text command) {
  // The log is flushed first, so that a command that reads the log file finds what was noted so
  // far. The result of the command is not looked at.
  console.log.flush();
  console.board.machine.system(std::string(command));
  return Result::done;
}

// The local flag and the byte to the monitor go together, so that both sides change mode at once.
// Since something has now been sent after the prompt, the prompt no longer counts as the last
// thing said.
Result edtgl_auto(Console& console, Text) {
  console.localeditmode = !console.localeditmode;
  console.board.port.put_cmd_port(editToggleByte);
  console.board.port.prompt_catch_flag = false;
  return Result::done;
}

Result autoagain_auto(Console& console, Text) { return console.scripts.autoagain_auto(); }

Result pause_auto(Console& console, Text text) {
  show(console, "%s", text.empty() ? "?" : dos::format("%s ", text));
  const std::uint8_t code = console.board.keyboard.getkey();
  show(console, "\r\n");
  // Any key ends the pause, but F3 also ends the running scripts, just as it does in auto_ent.
  if (code == f(3)) console.scripts.autoclean();
  return Result::done;
}

Result sleep_auto(Console& console, Text text) {
  console.scripts.sleep_auto(dos::toLong(text));
  return Result::done;
}

Result wait_prompt_auto(Console& console, Text) {
  console.scripts.wait_prompt_auto();
  return Result::done;
}

// By key.

using Action = Result (*)(Console&, Text);

Result helpf9_ent(Console& console) { return helpf9_auto(console, {}); }
Result helpf10_ent(Console& console) { return helpf10_auto(console, {}); }
Result edtgl_ent(Console& console) { return edtgl_auto(console, {}); }

/// Notes the command in the log as a script would give it, and runs it.
Result logAndRun(Console& console, Text name, Action action, Text argument) {
  // The line is written before the command runs, so it is in the log even if the command fails. It
  // keeps the argument as typed, while the action gets it without leading blanks, as the actions
  // expect.
  console.log.write(dos::format("local %s %s\n", name, argument));
  return action(console, skipsp(argument));
}

Result help_ent(Console& console) {
  showHelp(console, susage);
  show(console, "\033[32mmore ?(y/N)\033[0m ");
  const std::uint8_t code = console.board.keyboard.getkey();
  // Only y or Y goes on to the long text; another key is echoed and ends the help. The escape
  // sequence below wipes the question from its line.
  if (code != 'y' && code != 'Y') return show(console, "%c\r\n", code);
  show(console, "\r\033[K\n");
  return showHelp(console, lusage);
}

Result dos_ent(Console& console) {
  const std::string command = console.input.consgets("\033[32mDos%s#\033[0m ");
  // An empty answer cancels, and leaves no line in the log.
  return command.empty() ? Result::done : logAndRun(console, "dos", dos_auto, command);
}

Result quit_ent(Console& console) {
  console.log.write("local quit\n");
  return Result::leave;
}

Result auto_ent(Console& console) {
  // The same key stops a running script and, when none is running, asks for one to start.
  if (console.scripts.running()) {
    console.scripts.autoclean();
    return Result::done;
  }
  const std::string name = console.input.consgets("\033[32mAuto%s:\033[0m ");
  return name.empty() ? Result::done : logAndRun(console, "auto", auto_auto, name);
}

Result ld2_ent(Console& console) {
  // Unlike in dos_ent and auto_ent, an empty answer is not caught here but passed on to the
  // action.
  return logAndRun(console, "load", ld2_auto, console.input.consgets(loadPrompt));
}

Result ld_ent(Console& console) {
  return logAndRun(console, "mpoke", ld_auto, console.input.consgets("\033[32mMpoke%s:\033[0m "));
}

Result sv_ent(Console& console) {
  return logAndRun(console, "mdump", save_auto, console.input.consgets("\033[32mMdump%s:\033[0m "));
}

Result log_ent(Console& console) {
  // Calls log_auto directly, so no "local" line is written for it. An empty answer has the same
  // effect as logoff_ent.
  return log_auto(console, skipsp(console.input.consgets("\033[32mLog%s:\033[0m ")));
}

Result logoff_ent(Console& console) {
  show(console, "log off\n\r");
  return log_auto(console, {});
}

// One command with its name and its keys. The places in `fkey` stand for no prefix, F9 and F10, so
// {0, f(4), 0} means F9 F4. Without an `entry` a command can be reached by name only. "log" has
// two rows because its keys lead to two entry functions; a search by name stops at the first.
struct cmdtable {
  Text cmdname;
  Action action;
  std::array<std::uint8_t, 3> fkey{};  // by Prefix; 0 for none
  Result (*entry)(Console&) = nullptr;
};

// The first match wins, so a name stands before those that it begins with.
constexpr cmdtable commandtable[] = {
    {"helpf9", helpf9_auto, {0, f(1), 0}, helpf9_ent},
    {"helpf10", helpf10_auto, {0, 0, f(1)}, helpf10_ent},
    {"help", help_auto, {f(1), 0, 0}, help_ent},
    {"dos", dos_auto, {f(2), f(2), 0}, dos_ent},
    {"sh", dos_auto},
    {"!", dos_auto},
    {"quit", quit_auto, {0, 0, f(2)}, quit_ent},
    {"auto-again", autoagain_auto},
    {"auto", auto_auto, {f(3), f(3), f(3)}, auto_ent},
    {"load", ld2_auto, {f(4), 0, 0}, ld2_ent},
    {"lds", ld2_auto},
    {"mpoke", ld_auto, {0, f(4), 0}, ld_ent},
    {"ld", ld_auto},
    {"mdump", save_auto, {0, 0, f(4)}, sv_ent},
    {"log", log_auto, {f(5), 0, 0}, log_ent},
    {"log", log_auto, {0, f(5), f(5)}, logoff_ent},
    {"edittgl", edtgl_auto, {f(8), f(8), f(8)}, edtgl_ent},
    {"beep", beep_auto},
    {"echo", echo_auto},
    {"pause", pause_auto},
    {"sleep", sleep_auto},
    {"wait-prompt", wait_prompt_auto},
};

}  // namespace

Result lcmdkick(Console& console, std::uint8_t code, Prefix prefix) {
  for (const cmdtable& command : commandtable) {
    // A free place in `fkey` holds 0, so `code` must not be 0, or it would match the first command
    // without a key for this prefix.
    if (command.entry && command.fkey[static_cast<std::size_t>(prefix)] == code) {
      show(console, "\n\r");
      return command.entry(console);
    }
  }
  return console.board.fail("?\n\r");
}

Result lcmdexec(Console& console, std::string_view text) {
  text = skipsp(text);
  for (const cmdtable& command : commandtable) {
    // The match yields what follows the name, already fit to be the argument.
    if (const auto argument = cmdstrcmp(command.cmdname, text)) {
      return command.action(console, *argument);
    }
  }
  if (text.empty()) return console.board.fail("?\n\r");
  // An unknown name brings up the help, which waits for a key, and counts as failed whatever is
  // answered there.
  help_ent(console);
  return Result::failed;
}

}  // namespace qrvcons
