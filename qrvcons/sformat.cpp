#include "qrvcons/sformat.h"

#include <utility>

#include "qrvcons/lib/text.h"

namespace qrvcons {
namespace {

constexpr std::size_t longestPart = 255;
constexpr int linesPerLap = 32;
constexpr int lapSeconds = 4;

// The clock is looked at only when one line has taken this many passes, about five seconds.
constexpr int patientPasses = 5000;
constexpr std::chrono::milliseconds passTime{1};

/// Waits for the loader's call for the next line. Sets breakflag when it does not come.
void awaitNext(Board& board, std::int64_t lapStart) {
  std::string_view awaited = "N\n";
  for (int passes = 0; !awaited.empty() && !board.keyboard.breakflag; ++passes) {
    if (board.port.scan_cmd_port() > 0) {
      const char byte = board.port.get_cmd_port();
      if (byte == awaited.front()) {
        awaited.remove_prefix(1);
        continue;
      }
      board.display.dispch(byte);
    }
    if (board.keyboard.keyhit()) board.keyboard.getkey();
    board.port.idle(passTime);

    if (passes <= patientPasses) continue;
    passes = 0;
    if (board.machine.seconds() - lapStart > lapSeconds) {
      board.display.disps("\n\rxfersfmt:timeout !\n\r");
      board.keyboard.breakflag = true;
    }
  }
}

Result sendLines(Board& board, std::string_view name, dos::InputFile& file, bool shows) {
  std::string line = readLinePart(file, longestPart);
  if (!line.starts_with('S')) return board.fail("\"%s\" is not S-format file\n\r", name);

  board.port.prompt_catch_flag = false;
  board.port.put_cmd_port("G\n");
  const std::int64_t start = board.machine.seconds();
  std::int64_t lapStart = start;
  std::int64_t count = 0;
  for (; !line.empty() && !board.keyboard.breakflag; ++count) {
    // The loader would wait in vain for the end of a last line that has none.
    if (line.size() < longestPart && !line.ends_with('\n')) line += '\n';
    board.port.put_cmd_port(line);
    const bool newLap = count % linesPerLap == 0;
    if (newLap && count > 0) {
      if (shows && file.isRegular()) {
        const std::uint64_t percent = file.tell() * 100 / std::max(file.size(), file.tell());
        board.display.dispf("%d line(%ld%%)", count, percent);
      } else if (shows) {
        board.display.dispf("%d line", count);  // a stream has no length to count against
      }
      lapStart = board.machine.seconds();
    }
    awaitNext(board, lapStart);
    if (newLap) board.display.dispch('\r');
    line = readLinePart(file, longestPart);
  }

  if (std::exchange(board.keyboard.breakflag, false)) {
    return board.fail(" \"%s\" %d sent\n\r send abort\n\r", name, count);
  }
  if (file.error()) {
    return board.fail(" \"%s\" %d sent\n\r send error :%s\n\rabort !\n\r", name, count,
                      file.error().message());
  }
  if (shows) {
    board.display.dispf("\r%d lines,  %d sec.\n\r\"%s\" send ", count,
                        board.machine.seconds() - start, name);
  }
  return Result::done;
}

}  // namespace

Result xfersfmt(Board& board, std::string_view name, dos::InputFile& file, Verbosity verbosity) {
  const Result result = sendLines(board, name, file, verbosity != Verbosity::silent);
  if (result == Result::failed) board.port.put_cmd_port(abortByte);
  return result;
}

}  // namespace qrvcons
