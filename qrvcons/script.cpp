/*
 * Feeds script lines one at a time to whoever polls it. A caller takes a line with takeDueLine(),
 * runs it, then calls finishLine(), which fetches the next one unless the line began a sleep or
 * started a script. checkSleep() does the fetching after a sleep. The innermost script is read
 * until it ends, then the one below it goes on.
 */
#include "qrvcons/script.h"

#include <algorithm>
#include <utility>

#include "platform/dos/file_system.h"
#include "qrvcons/lib/text.h"

namespace qrvcons {
namespace {

constexpr std::size_t deepestNest = 17;
constexpr std::size_t longestLine = 255;

}  // namespace

// A bare "local" gives an empty command, not nullopt, so it still counts as a local line.
std::optional<std::string_view> localCommand(std::string_view line) {
  constexpr std::string_view mark = "local";
  line = skipsp(line);
  if (!line.starts_with(mark)) return std::nullopt;
  return skipsp(line.substr(mark.size()));
}

Result Scripts::auto_auto(std::string_view name) {
  if (autostack_.size() == deepestNest) return board_.fail("Too many nest Auto command \n\r");
  dos::InputFile file(name, dos::Mode::text, &board_);
  if (!file) return board_.fail(" \"%s\" not found\n\r", name);
  return start(name, std::move(file));
}

Result Scripts::start(std::string_view name, dos::InputFile file) {
  autostack_.push_back({std::string(name), std::move(file)});
  getnextauto();
  return Result::done;
}

void Scripts::getnextauto() {
  // The pop runs on `continue`, so a script that has ended is dropped and the one that started it
  // is read on.
  for (; running(); autostack_.pop_back()) {
    Script& script = autostack_.back();
    std::string line = readLinePart(script.fd, longestLine);
    if (script.fd.error()) {
      board_.failOnFile(script.name, script.fd.error());
      autoclean();
      return;
    }
    // An empty string means end of file; a blank line still holds its '\n' and does not end the
    // script.
    if (line.empty()) continue;
    if (line.ends_with('\n')) line.pop_back();
    autowaitprompt_ = !localCommand(line);
    autolinebuf_ = std::move(line);
    return;
  }
}

Result Scripts::autoagain_auto() {
  if (!running() || autostack_.back().fd.seek(0)) return Result::done;
  return board_.failOnFile(autostack_.back().name, autostack_.back().fd.error());
}

void Scripts::sleep_auto(std::int32_t seconds) {
  if (seconds > 0) wakeAfter_ = board_.machine.seconds() + seconds;
}

void Scripts::autoclean() {
  wakeAfter_.reset();
  autolinebuf_.reset();
  autowaitprompt_ = false;
  if (running()) board_.display.disps("auto commands all stop\n\r");
  autostack_.clear();
}

bool Scripts::areReadFrom(std::string_view output) const {
  return std::ranges::any_of(
      autostack_, [&](const Script& script) { return dos::wouldReplace(output, script.name); });
}

void Scripts::checkSleep() {
  // The time must be passed, not just reached: 5 seconds asked for at second 100 end at 106, so a
  // partly spent first second cannot shorten the sleep.
  if (!wakeAfter_ || board_.machine.seconds() <= *wakeAfter_) return;
  wakeAfter_.reset();
  getnextauto();
}

std::optional<std::string> Scripts::takeDueLine() {
  // The flag stays set when the line is handed out, because finishLine() still has to read it.
  if (autowaitprompt_ && !board_.port.prompt_catch_flag) return std::nullopt;
  return std::exchange(autolinebuf_, std::nullopt);
}

void Scripts::finishLine() {
  // A line that started another script has made that script's first line the current one.
  if (sleeping() || autolinebuf_) return;
  // Once one line has had to wait for the prompt, so do those after it: a local command must not
  // cut in while the board is still busy.
  const bool waited = autowaitprompt_;
  // Overwrites autowaitprompt_ to suit the new line, hence the copy taken before.
  getnextauto();
  autowaitprompt_ = autowaitprompt_ || waited;
}

}  // namespace qrvcons
