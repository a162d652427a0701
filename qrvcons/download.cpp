#include "qrvcons/download.h"

#include <algorithm>

#include "qrvcons/fifoport.h"
#include "qrvcons/lib/text.h"
#include "qrvcons/memory.h"
#include "qrvcons/progfile.h"
#include "qrvcons/sformat.h"

namespace qrvcons {
namespace {

constexpr std::string_view notFound = " \"%s\" not found\a\n\r";
constexpr std::size_t longestRequestedName = 255;

/// One binary file on its way to the board.
struct Load {
  Board& board;
  std::string_view name;
  Verbosity verbosity;
  std::int64_t start = board.machine.seconds();

  template <typename... Args>
  void show(Verbosity least, std::string_view pattern, const Args&... args) const {
    if (verbosity >= least) board.display.dispf(pattern, args...);
  }

  void send(const Segment& segment) const {
    sendStretch(board, segment.address, segment.data,
                verbosity == Verbosity::silent ? std::nullopt : std::optional(start));
  }
};

void loadexe(const Load& load, const ProgramImage& program) {
  const Segment& body = program.segments.front();
  load.show(Verbosity::normal, "%s  %s", load.name, addressText(body.address, body.data.size()));
  load.send(body);
}

void loadaout(const Load& load, const ProgramImage& program) {
  for (const Segment& section : program.segments) {
    const std::string line = dos::format("%s [%6s] %s", load.name, section.name,
                                         addressText(section.address, section.data.size()));
    load.show(Verbosity::normal, "%s", line);
    load.send(section);
    if (load.board.keyboard.breakflag) {
      load.show(Verbosity::normal, "%sskip\n\r", line);
      return;
    }
  }
}

void sendCpeBlock(const Load& load, std::uint32_t address, dos::ByteView data, char mark) {
  Board& board = load.board;
  load.show(Verbosity::normal, "%s  %s", load.name, addressText(address, data.size(), mark));
  for (std::uint32_t sent = 0; sent < data.size() && !board.keyboard.breakflag;) {
    const dos::ByteView chunk = data.subspan(sent, std::min(data.size() - sent, pieceSize));
    board.display.dispf("CPE:rdsize=%d\n", chunk.size());
    fifo_memset_cmd(board, address + sent, chunk.size());
    fifosend(board, chunk);
    sent += static_cast<std::uint32_t>(chunk.size());
    if (load.verbosity != Verbosity::silent) showProgress(board, sent, load.start);
    load.show(Verbosity::verbose, "\n\r%s  %s", load.name, addressText(address, data.size()));
  }
  load.show(Verbosity::normal, "\r\n");
}

void loadcpe(const Load& load, const ProgramImage& program) {
  load.show(Verbosity::verbose, "There are %d blocks in '%s'.  sorting ..\b\b\b\b\b\b end    \r\n",
            program.segments.size(), load.name);
  const Segment* previous = nullptr;  // the last block that had data
  for (const Segment& block : program.segments) {
    if (block.address % 2 == 0 || block.data.empty()) {
      sendCpeBlock(load, block.address, block.data, ':');
    } else {
      // Transfers start at even addresses, so the byte before goes along, as far as it is known.
      const bool adjoins = previous && previous->address + previous->data.size() == block.address;
      dos::Bytes widened(block.data.size() + 1, adjoins ? previous->data.back() : 0);
      std::ranges::copy(block.data, widened.begin() + 1);
      sendCpeBlock(load, block.address - 1, widened, '!');
    }
    if (!block.data.empty()) previous = &block;
    if (load.board.keyboard.breakflag) break;
  }
  load.board.display.disps("FINISH CPE");
}

struct Loader {
  FileType type;
  std::string_view greeting;
  ParsedProgram (*parse)(std::string_view, dos::ByteView);
  void (*send)(const Load&, const ProgramImage&);
};

constexpr Loader loaders[] = {
    {FileType::executable, "", parseExecutable, loadexe},
    {FileType::cpe, "CPE!\n", parseCpe, loadcpe},
    {FileType::coff, "", parseCoff, loadaout},
};

void setRegisters(const Load& load, const ProgramImage& program) {
  if (program.gp) {
    load.show(Verbosity::normal, "  PC=%08lx, GP=%08lx, SP=%08lx\r\n", program.pc, *program.gp,
              program.sp);
  } else {
    load.show(Verbosity::normal, "\n  PC=%08lx, SP=%08lx\r\n", program.pc, program.sp);
  }
  fifo_set_reg(load.board, Register::epc, program.pc);
  if (program.gp) fifo_set_reg(load.board, Register::gp, *program.gp);
  fifo_set_reg(load.board, Register::sp, program.sp);
}

Result loadBinary(const Load& load, dos::InputFile& file, const Loader& loader) {
  Board& board = load.board;
  const auto image = readImage(board, load.name, file);  // before binary mode, which it may refuse
  if (!image || !start_smon(board)) return Result::failed;
  board.display.disps(loader.greeting);

  const ParsedProgram parsed = loader.parse(load.name, *image);
  const auto* program = std::get_if<ProgramImage>(&parsed);
  if (program) {
    loader.send(load, *program);
  } else {
    board.display.disps(std::get<std::string>(parsed));
  }
  quit_smon(board);
  if (!program || board.keyboard.breakflag) return Result::failed;

  setRegisters(load, *program);
  return Result::done;
}

Result ld2_a_file(Board& board, std::string_view name, Verbosity verbosity) {
  if (name.empty()) return Result::failed;
  // Opened once and read on from its start, so that a pipe can bring an S-record file: the bytes
  // that tell the kind stay in the buffer for the loader.
  dos::InputFile file(name, dos::Mode::binary, &board);
  if (!file) return board.fail(notFound, name);
  const FileType type = filetype(dos::asBytes(file.peek(signatureSize)));
  if (file.error()) return board.failOnFile(name, file.error());
  if (type == FileType::sRecords) {
    board.port.put_cmd_port("ld2\r");
    file.setMode(dos::Mode::text);
    return xfersfmt(board, name, file, verbosity);
  }
  const auto* loader = std::ranges::find(loaders, type, &Loader::type);
  if (loader == std::end(loaders)) return board.fail(" \"%s\" unknown format\a\n\r", name);
  return loadBinary({board, name, verbosity}, file, *loader);
}

}  // namespace

Result ld2_auto(Board& board, std::string_view text) {
  text = skipsp(text);
  Verbosity verbosity = Verbosity::normal;
  if (text.starts_with("-s ") || text.starts_with("-v ")) {
    verbosity = text[1] == 's' ? Verbosity::silent : Verbosity::verbose;
    text.remove_prefix(3);
  }
  while (!text.empty()) {
    const std::string_view name = text.substr(0, text.size() - skipnonsp(text).size());
    if (ld2_a_file(board, name, verbosity) == Result::failed) return Result::failed;
    text.remove_prefix(std::min(name.size() + 1, text.size()));
  }
  return Result::done;
}

std::string askBoardForName(Board& board) {
  board.port.put_cmd_port('F');
  std::string name;
  while (name.size() < longestRequestedName) {
    while (board.port.scan_cmd_port() == 0) {
      board.keyboard.keyhit();
      board.port.idle();
    }
    const char byte = board.port.get_cmd_port();
    if (byte == '\r') break;
    name += byte;
  }
  return name;
}

Result ld2_trap(Board& board, std::string_view name) {
  if (dos::InputFile file(name, dos::Mode::text, &board); file) {
    return xfersfmt(board, name, file, Verbosity::normal);
  }
  board.port.put_cmd_port(abortByte);
  return name.empty() ? Result::failed : board.fail(notFound, name);
}

}  // namespace qrvcons
