/*
 * Prints an open bank as sections of "key = value" lines. dumpBank reads strictly from front to
 * back: the header, the program table, one block of tones for each program the header counts, and
 * the table of waveform sizes. It hands each piece to a function that prints it, and the blank
 * line after a section is what ends it for the definition parser.
 */
#include "sound/tnbbuild/dump.h"

#include <initializer_list>

#include "sound/common/bank.h"
#include "sound/common/tool.h"
#include "sound/tnbbuild/envelope.h"

namespace sound::tnbbuild {
namespace {

using namespace tnb;

void dumpFields(dos::ByteView record, std::initializer_list<Field> fields, dos::Output& text) {
  for (const Field& field : fields) {
    text.print("\t%s = %d\n", field.key, static_cast<std::int32_t>(field.get(record)));
  }
}

void dumpHeader(dos::ByteView record, dos::Output& text) {
  // The form is a constant here, so a bank that begins with "pBNT" gives the same text as one that
  // begins with "TNBp".
  text.print("TnbHdr\n\tform = 'TNBp'\n\tver = 0x%lx\n", header::ver.get(record));
  dumpFields(record, {header::id, header::fsize, header::ps, header::ts, header::ws}, text);
  text.write("\n");
}

void dumpPrograms(dos::ByteView records, dos::Output& text) {
  for (std::size_t number = 0; number < programCount; ++number) {
    const dos::ByteView record = records.subspan(number * sizeof(ProgAtr));
    // A program without tones is left out, but the others keep their numbers.
    if (program::tones.get(record) == 0) continue;
    text.print("ProgAtr %d\n", number);
    dumpFields(record, {program::tones, program::mvol, program::mpan}, text);
    text.write("\n");
  }
}

void dumpTones(dos::ByteView block, dos::Output& text) {
  using namespace tone;
  for (std::size_t number = 0; number < tonesPerProgram; ++number) {
    const dos::ByteView record = block.subspan(number * sizeof(SwvAtr));
    if (swv.get(record) == 0) continue;
    // The program number comes from the tone itself: blocks are stored for used programs only, so
    // a block's position does not tell it.
    text.print("SwvAtr %d %d\n", prog.get(record), number);
    dumpFields(record, {prior, mode, vol, pan, center, shift, min, max, pbmin, pbmax}, text);
    // The rates are stored inverted: a first word of 0x9BF0 gives ar = 127 - 27 = 100, dr = 15 -
    // 15 = 0 and sl = 0.
    const Envelope e = unfoldEnvelope({static_cast<std::uint16_t>(adsr1.get(record)),
                                       static_cast<std::uint16_t>(adsr2.get(record))});
    text.print("\tar = %d\n\tdr = %d\n\tsr = %d\n\trr = %d\n\tsl = %d\n", e.ar, e.dr, e.sr, e.rr,
               e.sl);
    dumpFields(record, {prog, swv}, text);
    text.write("\n");
  }
}

}  // namespace

void dumpBank(dos::InputFile& bank, std::string_view name, dos::Output& text) {
  const dos::Bytes head = readExactly(bank, sizeof(TnbHdr), "read error : TnbHdr(1)\n");
  if (!dos::asText(head).starts_with("pBNT") && !dos::asText(head).starts_with("TNBp")) {
    fail("This is not a TNB file : %s\nform = %lx\n", name, header::form.get(head));
  }
  const std::size_t waveforms = waveformCount(head, name);
  dumpHeader(head, text);

  dumpPrograms(readExactly(bank, programCount * sizeof(ProgAtr), "read error : ProgAtr(2)\n"),
               text);
  for (std::size_t k = 0; k < header::ps.get(head); ++k) {
    const std::string complaint = dos::format("read error : SwvAtr(3<%d>)\n", k);
    dumpTones(readExactly(bank, sizeof(ToneBlock), complaint), text);
  }

  const dos::Bytes sizes = readExactly(bank, sizeof(SizeTable), "read error : wsize(4)\n");
  text.write("wsize\n");
  // Entry 0 belongs to no waveform; the first one has entry 1. Entries count units, so the product
  // is a size in bytes.
  for (std::size_t i = 1; i <= waveforms; ++i) {
    text.print("\t%ld\n", sizeEntry(i).get(sizes) * sizeUnit);
  }
}

}  // namespace sound::tnbbuild
