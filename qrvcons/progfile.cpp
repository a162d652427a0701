#include "qrvcons/progfile.h"

#include <algorithm>
#include <utility>

#include "platform/dos/format.h"
#include "platform/dos/text.h"

namespace qrvcons {
namespace {

using dos::loadLe16;
using dos::loadLe32;

// Sizes, and the offsets of the fields that are used.
namespace XF_HDR {
constexpr std::size_t size = 136, body = 2048;
constexpr std::size_t pc0 = 16, gp0 = 20, t_addr = 24, t_size = 28, s_addr = 48, s_size = 52;
}  // namespace XF_HDR
namespace filehdr {
constexpr std::size_t size = 20, f_nscns = 2, f_opthdr = 16, f_flags = 18;
constexpr std::uint16_t executable = 0x2;
}  // namespace filehdr
namespace aouthdr {
constexpr std::size_t size = 56, entry = 16, gp_value = 52;
}
namespace scnhdr {
constexpr std::size_t size = 40, nameSize = 8, s_paddr = 8, s_size = 16, s_scnptr = 20,
                      s_flags = 36;
}

namespace cpe {
constexpr std::size_t firstRecord = 4;
constexpr std::uint8_t end = 0, load = 1, firstRegister = 3, lastRegister = 6;
constexpr std::size_t payloadSizes[] = {0, 8, 4, 6, 4, 3, 5, 4, 1};  // by type; others have none
constexpr std::uint16_t programCounter = 0x90;
constexpr std::size_t tooManyBlocks = 4386;
}  // namespace cpe

struct section_type {
  std::uint32_t flags;
  std::string_view name;
};
constexpr section_type section_types[] = {
    {0x20, ".text"}, {0x100, ".rdata"}, {0x40, ".data"}, {0x200, ".sdata"}};

bool is_need_load(std::string_view name, std::uint32_t flags) {
  return std::ranges::any_of(section_types, [&](const auto& type) {
    return (type.flags & flags) != 0 && type.name == name;
  });
}

std::optional<dos::ByteView> slice(dos::ByteView file, std::size_t at, std::size_t size) {
  if (at > file.size() || size > file.size() - at) return std::nullopt;
  return file.subspan(at, size);
}

std::string cutShort(std::string_view name) {
  return dos::format("\"%s\" is shorter than its headers say\n\r", name);
}

std::uint32_t loadLe(dos::ByteView bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

/// The section table of a COFF file, or the message that says what is wrong with its headers.
std::variant<dos::ByteView, std::string> readaouthead(dos::ByteView file) {
  using namespace std::string_literals;
  if (file.size() < filehdr::size) return "Error! file header can not read\n"s;
  if (loadLe16(file, filehdr::f_opthdr) != aouthdr::size) {
    return "Error! file and optional headers inconsistent\n"s;
  }
  if ((loadLe16(file, filehdr::f_flags) & filehdr::executable) == 0) {
    return "Error! file is not executable \n"s;
  }
  const auto table =
      slice(file, filehdr::size + aouthdr::size, loadLe16(file, filehdr::f_nscns) * scnhdr::size);
  if (!table) return "Error! file section headers can not read\n"s;
  return *table;
}

/// A heap sort by address, spelt out because its order among equal addresses decides which
/// block's bytes stay in the board's memory.
void blksort(std::vector<Segment>& blocks) {
  const auto at = [&](std::size_t position) -> Segment& { return blocks[position - 1]; };
  const auto sift = [&](Segment block, std::size_t i, std::size_t last) {
    for (std::size_t j = 2 * i; j <= last; i = j, j *= 2) {
      if (j < last && at(j).address < at(j + 1).address) ++j;
      if (block.address >= at(j).address) break;
      at(i) = at(j);
    }
    at(i) = block;
  };
  for (std::size_t k = blocks.size() / 2; k >= 1; --k) sift(at(k), k, blocks.size());
  for (std::size_t m = blocks.size(); m >= 2; --m) sift(std::exchange(at(m), at(1)), 1, m - 1);
}

}  // namespace

FileType filetype(dos::ByteView head) {
  const std::string_view text = dos::asText(head);
  if (text.size() < signatureSize) return FileType::unknown;
  if (text[0] == 'S' && dos::isDigit(text[1])) return FileType::sRecords;
  if (text.starts_with("QR-V EXE")) return FileType::executable;
  if (text.starts_with("CPE\x01")) return FileType::cpe;
  if (text.starts_with("\x62\x01")) return FileType::coff;
  return FileType::unknown;
}

ParsedProgram parseExecutable(std::string_view name, dos::ByteView file) {
  using namespace XF_HDR;
  if (file.size() < size) return dos::format("\"%s\" header read error\n", name);
  const auto text = slice(file, body, loadLe32(file, t_size));
  if (!text) return cutShort(name);

  const std::uint32_t stack = loadLe32(file, s_addr) + loadLe32(file, s_size);
  return ProgramImage{{{loadLe32(file, t_addr), *text}},
                      loadLe32(file, pc0),
                      loadLe32(file, gp0),
                      stack != 0 ? stack : ProgramImage::defaultStack};
}

ParsedProgram parseCpe(std::string_view name, dos::ByteView file) {
  using namespace cpe;
  ProgramImage program;
  for (std::size_t at = firstRecord; at < file.size() && file[at] != end;) {
    const std::uint8_t type = file[at++];
    const auto payload = slice(file, at, type < std::size(payloadSizes) ? payloadSizes[type] : 0);
    if (!payload) return cutShort(name);
    at += payload->size();

    if (type >= firstRegister && type <= lastRegister && loadLe16(*payload) == programCounter) {
      program.pc = loadLe(payload->subspan(2));
    } else if (type == load) {
      const auto data = slice(file, at, loadLe32(*payload, 4));
      if (!data) return cutShort(name);
      at += data->size();
      program.segments.push_back({loadLe32(*payload), *data});
      if (program.segments.size() == tooManyBlocks) {
        return dos::format("\nToo many part in \"%s\", count=%d\n\r", name, tooManyBlocks);
      }
    }
  }
  blksort(program.segments);
  return program;
}

ParsedProgram parseCoff(std::string_view name, dos::ByteView file) {
  const auto headers = readaouthead(file);
  const auto* table = std::get_if<dos::ByteView>(&headers);
  if (!table) return std::get<std::string>(headers);

  ProgramImage program{.pc = loadLe32(file, filehdr::size + aouthdr::entry),
                       .gp = loadLe32(file, filehdr::size + aouthdr::gp_value)};
  for (std::size_t at = 0; at < table->size(); at += scnhdr::size) {
    const dos::ByteView header = table->subspan(at);
    std::string_view s_name = dos::asText(header.first(scnhdr::nameSize));
    s_name = s_name.substr(0, s_name.find('\0'));
    if (!is_need_load(s_name, loadLe32(header, scnhdr::s_flags))) continue;

    const auto data =
        slice(file, loadLe32(header, scnhdr::s_scnptr), loadLe32(header, scnhdr::s_size));
    if (!data) return cutShort(name);
    program.segments.push_back({loadLe32(header, scnhdr::s_paddr), *data, s_name});
  }
  return program;
}

}  // namespace qrvcons
