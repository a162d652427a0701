#include "sound/tnbdivide/tnbdivide.h"

#include "platform/dos/path.h"
#include "platform/dos/text.h"
#include "sound/common/bank.h"
#include "sound/common/tool.h"

namespace sound::tnbdivide {
namespace {

constexpr std::string_view usage =
    "Version 2.0 May 1 1996\n"
    "Usage : tnbdivide [-v] [-n] input-files...\n"
    "   options:\n"
    "     -v : output SWV address table.\n"
    "     -n : do NOT output .TNH file.\n";

constexpr std::string_view readError = "error in read\n";
constexpr std::string_view writeError = "error in write\n";

struct Options {
  bool headerPart = true;
  bool addressTable = false;
};

/// None when the command line asks for the usage.
std::optional<Options> takeOptions(dos::Arguments& arguments) {
  Options options;
  while (const std::optional<std::string> option = takeOption(arguments)) {
    if (option == "-v") {
      options.addressTable = true;
    } else if (option == "-n") {
      options.headerPart = false;
    } else {
      return std::nullopt;
    }
  }
  if (arguments.empty()) return std::nullopt;
  return options;
}

std::string findInput(const std::string& argument) {
  return firstReadable({dos::withExtension(argument, "tnb"), argument + ".tnb"});
}

/// All of a bank that precedes its waveforms.
struct HeaderPart {
  dos::Bytes bytes;
  std::size_t waveforms = 0;

  [[nodiscard]] dos::ByteView sizeTable() const {
    return dos::ByteView(bytes).last(sizeof(tnb::SizeTable));
  }
};

HeaderPart readHeaderPart(dos::InputFile& bank, std::string_view name, dos::Output& err) {
  dos::Bytes bytes = readExactly(bank, sizeof(tnb::TnbHdr), readError);
  const std::size_t usedPrograms = tnb::header::ps.get(bytes);
  err.print(" (%d programs, %d swvs)", usedPrograms, tnb::header::ws.get(bytes));
  const std::size_t waveforms = tnb::waveformCount(bytes, name);

  // Piece by piece, since the file may be far shorter than its header claims.
  const auto take = [&](std::size_t size) {
    dos::append(bytes, readExactly(bank, size, readError));
  };
  take(tnb::programCount * sizeof(tnb::ProgAtr));
  for (std::size_t i = 0; i < usedPrograms; ++i) take(sizeof(tnb::ToneBlock));
  take(sizeof(tnb::SizeTable));
  return {std::move(bytes), waveforms};
}

/// The C name for a bank. A keyword, as in "default.tnb", gets a '_' behind it.
std::string tableName(std::string_view base) {
  constexpr std::string_view keywords =
      " asm auto bool break case char const continue default do double else enum extern false float"
      " for goto if inline int long register restrict return short signed sizeof static struct"
      " switch true typedef typeof union unsigned void volatile while ";
  std::string name = dos::cIdentifier(dos::pathBase(base));
  if (name.empty() || keywords.find(' ' + name + ' ') != std::string_view::npos) name += '_';
  return name;
}

void writeAddressTable(std::string_view base, const HeaderPart& part, dos::Output& table) {
  const std::string name = tableName(base);
  table.print("#define SWVS_%s %d\n\nunsigned long %s[] = {\n", name, part.waveforms, name);
  std::uint32_t address = 0;
  for (std::size_t i = 0; i <= part.waveforms; ++i) {
    address += tnb::sizeEntry(i).get(part.sizeTable()) * tnb::sizeUnit;
    table.print("\t0x%lx,\n", address);
  }
  table.print("}; /* swv table from \"%s.tnb\" */\n", dos::cCommentText(base));
}

void divide(const Job& job, const Options& options, dos::Output& err) {
  const std::string& bankName = job.inputs.front();
  dos::InputFile bank(bankName, dos::Mode::binary);
  if (!bank) fail("Can't open file : %s(.tnb)\n", job.argument);

  const std::string base(dos::withoutExtension(bankName));
  err.print("Processing: %s -> ", bankName);
  if (options.headerPart) err.print("%s.tnh, ", base);
  err.print("%s.tnd", base);
  if (options.addressTable) err.print(", %s.h", base);

  const auto create = [&](const char* extension, dos::Mode mode) {
    spareInputs(base + extension, job.inputs);
    return createOutput(base + extension, mode, "Can't open output file:%s\n");
  };
  std::optional<dos::OutputFile> tnh;
  std::optional<dos::OutputFile> table;
  if (options.headerPart) tnh = create(".tnh", dos::Mode::binary);
  dos::OutputFile tnd = create(".tnd", dos::Mode::binary);
  if (options.addressTable) table = create(".h", dos::Mode::text);

  const HeaderPart part = readHeaderPart(bank, bankName, err);
  if (tnh) {
    tnh->write(part.bytes);
    if (!tnh->close()) fail(writeError);
  }
  if (table) {
    writeAddressTable(base, part, *table);
    closeOutput(*table, base + ".h");
  }
  copyRest(bank, tnd);
  if (bank.error()) fail(readError);
  if (!tnd.close()) fail(writeError);
  err.write("\n");
}

}  // namespace

int run(dos::Arguments arguments, dos::Console console) {
  const std::optional<Options> options = takeOptions(arguments);
  if (!options) {
    console.err.write(usage);
    return 0;
  }
  return reportFailure(console.err, -1, [&] {
    forEachJob(arguments, findInput, [&](const Job& job) { divide(job, *options, console.err); });
    return 0;
  });
}

}  // namespace sound::tnbdivide
