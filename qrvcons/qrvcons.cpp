#include "qrvcons/qrvcons.h"

#include <cstdlib>
#include <utility>

#include "platform/dos/staged_file.h"
#include "qrvcons/commands.h"
#include "qrvcons/download.h"
#include "qrvcons/lib/text.h"
#include "qrvcons/startup.h"
#include "qrvcons/strtrap.h"

namespace qrvcons {
namespace {

constexpr std::size_t longestBoardLine = 64;
constexpr std::size_t longestChunk = 255;  // so that keys are served between chunks

/// Serves the scripts, the keyboard and the board's output in turn.
class MainLoop {
 public:
  explicit MainLoop(Console& console) : console_(console), board_(console.board) {
    traps_.add_new_trap("  \r>>", [this] { return prompt_catch(); });
    traps_.add_new_trap("\r\nS-format data load start\r\n",
                        [this] { return ld2_trap(board_, console_.input.consgets(loadPrompt)); });
    traps_.add_new_trap("\r\nS-format file load start\r\n",
                        [this] { return ld2_trap(board_, askBoardForName(board_)); });
  }

  /// Fails when a script has failed and there is no keyboard left to quit with.
  Result cmdloop() {
    while (pass() != Result::leave) {
      if (stranded()) return Result::failed;
    }
    return Result::done;
  }

 private:
  /// A script has failed and none runs, and no key will ever come. A pending break is sent first.
  [[nodiscard]] bool stranded() {
    const bool nothingToRun = scriptFailed_ && !console_.scripts.running();
    const bool nobodyToType = board_.keyboard.gone() && !board_.keyboard.breakflag;
    return nothingToRun && nobodyToType;
  }

  Result prompt_catch() {
    board_.port.prompt_catch_flag = true;
    return Result::done;
  }

  Result pass() {
    console_.scripts.checkSleep();
    if (const auto line = console_.scripts.takeDueLine()) return execauto(*line);
    if (board_.port.prompt_catch_flag && console_.localeditmode && !console_.scripts.sleeping() &&
        !board_.keyboard.gone()) {
      return editBoardLine();
    }
    return waitevent();
  }

  Result execauto(std::string_view line) {
    board_.keyboard.keyhit();  // ESC must also end a script that never waits
    Result result = Result::done;
    if (const auto command = localCommand(line)) {
      console_.log.flush();
      if (!command->empty()) result = lcmdexec(console_, *command);
    } else if (board_.keyboard.breakflag) {
      board_.port.prompt_catch_flag = false;
      result = Result::failed;
    } else {
      sendLine(line);
    }
    scriptFailed_ = result == Result::failed;
    if (scriptFailed_) console_.scripts.autoclean();
    if (result == Result::done) console_.scripts.finishLine();
    return result;
  }

  Result editBoardLine() {
    console_.log.flush();
    board_.display.dispch('\r');
    const std::string line = console_.input.input_with_history("%s>>", LineInput::Use::boardLine);
    if (line.size() == 1 && (line[0] & 0x80) != 0) return serveKey(line[0]);
    board_.display.disps("\r\033[K>>");  // the board's echo writes the line again
    sendLine(line);
    return Result::done;
  }

  void sendLine(std::string_view line) {
    board_.port.prompt_catch_flag = false;
    board_.port.put_cmd_port(line.substr(0, longestBoardLine));
    board_.port.put_cmd_port('\r');
  }

  Result waitevent() {
    const bool keyWaits = board_.keyboard.keyhit();
    const bool broken = std::exchange(board_.keyboard.breakflag, false);
    const bool outputWaits = board_.port.scan_cmd_port() > 0;
    if (broken) {
      board_.port.put_cmd_port(abortByte);
    } else if (keyWaits) {
      if (serveKey(board_.keyboard.getkey()) == Result::leave) return Result::leave;
    } else if (!outputWaits) {
      console_.log.flush();
      board_.port.idle();
    }
    return outputWaits ? serveOutput() : Result::done;
  }

  Result serveKey(std::uint8_t code) {
    if (prefix_ == Prefix::none && (code == key::f(9) || code == key::f(10))) {
      board_.display.setcursor_type(CursorShape::block);
      prefix_ = code == key::f(9) ? Prefix::f9 : Prefix::f10;
      return Result::done;
    }
    if (code < key::firstSpecial) {
      board_.port.put_cmd_port(static_cast<char>(code));
    } else if (lcmdkick(console_, code, prefix_) == Result::leave) {
      return Result::leave;
    }
    board_.display.setcursor_type(CursorShape::normal);
    prefix_ = Prefix::none;
    return Result::done;
  }

  /// A chunk ends with the byte that completes a trap, and the rest waits for the next pass. What
  /// the console does is then the same however the output happens to be cut.
  Result serveOutput() {
    std::string chunk;
    const StringTraps::Action* action = nullptr;
    board_.port.scan_cmd_port();
    while (!action && chunk.size() < longestChunk && board_.link.rs_size() > 0) {
      board_.port.prompt_catch_flag = false;
      const char byte = board_.port.get_cmd_port();
      if (byte != '\0') chunk += byte;
      action = traps_.trap_check(byte);
    }
    board_.display.disps(chunk);
    console_.log.write(chunk);
    return action ? (*action)() : Result::done;
  }

  Console& console_;
  Board& board_;
  StringTraps traps_;
  Prefix prefix_ = Prefix::none;
  bool scriptFailed_ = false;
};

struct StartScript {
  std::string_view name;  ///< The last argument that is a readable file, if any.
  dos::InputFile file;
  bool allFound = true;
};

StartScript findStartScript(Board& board, dos::Arguments arguments) {
  StartScript script;
  for (const std::string& argument : arguments) {
    if (argument.starts_with("-B") || argument.starts_with("-p")) continue;
    if (dos::InputFile file(argument, dos::Mode::text, &board); file) {
      script.name = argument;
      script.file = std::move(file);
    } else if (!argument.starts_with('-')) {
      board.display.dispf(" \"%s\" not found\n\r", argument);
      script.allFound = false;
    }
  }
  return script;
}

Result converse(Console& console, StartScript& script) {
  MainLoop loop(console);
  if (script.file) console.scripts.start(script.name, std::move(script.file));
  const CursorShape cursor = console.board.display.getcursor_type();
  const Result result = loop.cmdloop();
  console.board.display.setcursor_type(cursor);
  return result;
}

Result saveHistory(Console& console, std::string_view histfile) {
  dos::StagedFile staged(histfile, dos::Mode::text, &console.board);
  dos::OutputFile& file = staged.file();
  console.input.dump_keyin_history(file);
  if (!file.close()) return console.board.failOnFile(histfile, file.error());
  if (const std::error_code error = staged.commit()) {
    console.board.machine.reportError(dos::commitFailureLines(histfile, staged, error));
    return Result::failed;
  }
  return Result::done;
}

}  // namespace

int hostterm(pc98::Machine& machine, dos::Arguments arguments) {
  const std::int32_t rate = introduce(machine, arguments, consoleTitle, "1996/12/10");
  if (!acceptRate(machine, rate)) return 1;

  Console console(machine);
  const char* named = std::getenv("HOSTTERMHIS");
  const std::string histfile = named ? named : "hostterm.his";
  if (dos::InputFile file(histfile, dos::Mode::text, &console.board); file) {
    console.input.set_keyin_history(file);
  }

  StartScript script = findStartScript(console.board, arguments);
  Result result = Result::failed;
  try {
    result = console.board.withLink(rate, [&] { return converse(console, script); });
  } catch (const UserBreak&) {
    machine.screen().write(breakLine);
  } catch (const pc98::Interrupted&) {
    // Ends as a break does, but without a word.
  } catch (const NoPrompt& reason) {
    console.log.close();
    return reportNoPrompt(machine, reason);
  }
  console.log.close();
  const bool saved = saveHistory(console, histfile) == Result::done;
  return result == Result::done && script.allFound && saved && !console.log.lostText() ? 0 : 1;
}

}  // namespace qrvcons
