#include "qrvcons/memory.h"

#include <limits>
#include <vector>

#include "platform/dos/input_file.h"
#include "platform/dos/scanner.h"
#include "platform/dos/staged_file.h"
#include "qrvcons/fifoport.h"
#include "qrvcons/lib/text.h"

namespace qrvcons {
namespace {

constexpr std::size_t mostPairs = 20;
constexpr std::uint32_t highestAddress = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t largestSize = std::numeric_limits<std::int32_t>::max();

/// Removes a leading hexadecimal number of 32 bits, without a sign, from `text`.
std::optional<std::uint32_t> takeHex(std::string_view& text) {
  dos::Scanner scanner(text);
  std::int64_t value = 0;
  if (text.starts_with('-') || text.starts_with('+') || !scanner.readInteger(value, 16) ||
      value < 0 || value > highestAddress) {
    return std::nullopt;
  }
  text = scanner.rest();
  return static_cast<std::uint32_t>(value);
}

Result bload(Board& board, std::string_view name, std::uint32_t address) {
  board.display.dispf("mpoke [%s]\n", name);
  dos::InputFile file(name, dos::Mode::binary, &board);
  if (!file) return board.fail("Can't open \"%s\"\n\r", name);
  const auto image = readImage(board, name, file);
  if (!image) return Result::failed;
  board.display.dispf("%s  %s", name, addressText(address, image->size()));
  sendStretch(board, address, *image, board.machine.seconds());
  return board.keyboard.breakflag ? Result::failed : Result::done;
}

}  // namespace

std::optional<dos::Bytes> readImage(Board& board, std::string_view name, dos::InputFile& file) {
  if (!file.isRegular()) {
    board.failOnFile(name, "Not a regular file, so its size is unknown");
    return std::nullopt;
  }
  if (file.size() > largestSize) {
    board.failOnFile(name, std::make_error_code(std::errc::file_too_large));
    return std::nullopt;
  }
  dos::Bytes image(file.size());
  if (file.read(image) == image.size() && !file.get() && !file.error()) return image;
  board.failOnFile(name, file.error() ? file.error().message() : "It changed while it was read");
  return std::nullopt;
}

Result poke(Board& board, std::span<const Poke> files) {
  std::vector<std::uint32_t> addresses;
  for (Poke file : files) {
    const auto address = takeHex(file.address);
    if (!address) return board.fail("\"%s\" file address missing\n", file.name);
    addresses.push_back(*address);
  }
  if (files.empty() || !start_smon(board)) return Result::failed;

  Result result = Result::done;
  for (std::size_t i = 0; i < files.size() && result == Result::done; ++i) {
    result = bload(board, files[i].name, addresses[i]);
  }
  quit_smon(board);
  return result;
}

Result ld_auto(Board& board, std::string_view text) {
  std::vector<Poke> files;
  while (files.size() < mostPairs && !skipsp(text).empty()) {
    files.push_back({takeWord(text), takeWord(text)});
  }
  return poke(board, files);
}

std::optional<Dump> parseDump(std::string_view name, std::string_view address,
                              std::string_view size) {
  const auto start = takeHex(address);
  const auto count = takeHex(size);
  if (name.empty() || !start || !address.empty() || !count || !size.empty() ||
      *count > largestSize) {
    return std::nullopt;
  }
  return Dump{name, *start, *count};
}

Result dump(Board& board, const Dump& request, const std::function<void()>& beforehand) {
  const auto& [filename, address, size] = request;
  // An earlier file of the name keeps its bytes until the new ones are all there.
  dos::StagedFile staged(filename, dos::Mode::binary, &board);
  dos::OutputFile& file = staged.file();
  if (!file) return board.failOnFile(filename, file.error());
  if (beforehand) beforehand();
  const std::int64_t start = board.machine.seconds();
  if (!start_smon_brd(board)) return Result::failed;

  dos::Bytes databuf(pieceSize);
  for (std::uint32_t done = 0; done < size && file.flush(); done += pieceSize) {
    board.display.dispf("MDUMP %s %lx %lx/%lx\n", filename, address + done, done, size);
    fifo_memset_cmd(board, address + done, pieceSize);
    fiforead(board, databuf);
    file.write(dos::ByteView(databuf).first(std::min<std::size_t>(size - done, pieceSize)));
  }
  const bool written = file.flush();
  if (!written) board.failOnFile(filename, file.error());

  // The file goes in place only once the board has left binary mode: until then the transfer
  // may still fail.
  board.link.rs_putch('\r');
  if (!quit_smon(board) || !written) return Result::failed;
  if (const std::error_code failure = staged.commit()) {
    board.machine.reportError(dos::commitFailureLines(filename, staged, failure));
    return Result::failed;
  }
  board.display.dispf("%ld(sec)\n", board.machine.seconds() - start);
  return Result::done;
}

Result save_auto(Board& board, std::string_view text) {
  const std::array words{takeWord(text), takeWord(text), takeWord(text)};
  const auto request = parseDump(words[0], words[1], words[2]);
  return request ? dump(board, *request) : board.fail("filename adr size\n");
}

}  // namespace qrvcons
