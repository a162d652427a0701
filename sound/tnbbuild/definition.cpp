/*
 * Parses the text of a bank definition into records that start out with default values.
 * Parser::parse looks for the line that opens a section and picks the record it names; the
 * section's method then takes lines through nextKeyLine until a blank one, and assign stores the
 * number of each line in the matching field. These methods share line_, the current key line,
 * which each call of nextKeyLine replaces. Envelope keys take a detour: they are collected for the
 * whole section and folded into two words at its end.
 */
#include "sound/tnbbuild/definition.h"

#include <set>

#include "platform/dos/scanner.h"
#include "platform/dos/text.h"
#include "sound/common/tool.h"
#include "sound/tnbbuild/envelope.h"

namespace sound::tnbbuild {
namespace {

using namespace tnb;

// In these tables order matters: assign takes the first key that a line begins with, so a key that
// is the beginning of another must stand behind it.
constexpr std::array headerKeys{header::ver,   header::id,   header::fsize, header::ps,
                                header::ts,    header::ws,   header::mvol,  header::pan,
                                header::attr1, header::attr2};
constexpr std::array programKeys{program::attr,  program::tones, program::mvol,
                                 program::prior, program::mode,  program::mpan};
constexpr std::array toneKeys{tone::adsr1, tone::adsr2, tone::prog, tone::swv,    tone::prior,
                              tone::mode,  tone::vol,   tone::pan,  tone::center, tone::shift,
                              tone::min,   tone::max,   tone::vibW, tone::vibT,   tone::porW,
                              tone::porT,  tone::pbmin, tone::pbmax};

/// The envelope keys fill a record of their own, which lasts as long as their section.
using EnvelopeRecord = std::array<std::uint8_t, 5>;
// One byte each at offsets 0 to 4, which fills the five bytes of the record.
constexpr Field ar{"ar", 0, 1}, dr{"dr", 1, 1}, sr{"sr", 2, 1}, rr{"rr", 3, 1}, sl{"sl", 4, 1};
constexpr std::array envelopeKeys{ar, dr, sr, rr, sl};

/// The reserved bytes have fixed values, not all of them zero.
Definition defaults() {
  ProgAtr programRecord{0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  program::mode.set(programRecord, 20);

  SwvAtr toneRecord{};
  dos::storeLe16(toneRecord, 14, 0xB2B1);
  // Puts 0xC0, 0xC1, 0xC2 and 0xC3 at offsets 24, 26, 28 and 30.
  for (std::uint16_t i = 0; i < 4; ++i) dos::storeLe16(toneRecord, 24 + 2 * i, 0xC0 + i);
  ToneBlock block;
  block.fill(toneRecord);

  // Each program has its records from the start, so any number that readIndex lets through can be
  // used as an index.
  Definition definition{.programs = std::vector(programCount, programRecord),
                        .tones = std::vector(programCount, block)};
  header::mvol.set(definition.header, 127);
  header::pan.set(definition.header, 64);
  return definition;
}

/// The next number of a section line, which is 0 when it is left out.
std::size_t readIndex(dos::Scanner& line, std::string_view what, std::size_t count) {
  std::int32_t index = 0;
  line.readInteger(index, 0);
  // The sign is tested first, so the cast sees no negative number.
  if (index < 0 || static_cast<std::size_t>(index) >= count) {
    fail("%s number %d is not between 0 and %d\n", what, index, count - 1);
  }
  return index;
}

// Serves for one file: parse can be called only on an rvalue, because it moves the result out.
class Parser {
 public:
  Parser(dos::InputFile& file, dos::Output& err) : file_(file), err_(err) {}

  Definition parse() && {
    while (const std::optional<dos::Line> text = file_.readLine()) {
      dos::Scanner line(dos::trim(text->text));
      if (line.literal("TnbHdr")) {
        ParseBankHeaderSection();
      } else if (line.literal("ProgAtr")) {
        ParseProgramSection(definition_.programs[readIndex(line, "program", programCount)]);
      } else if (line.literal("SwvAtr")) {
        // The program number stands before the tone number, so it is read in a statement of its
        // own.
        ToneBlock& block = definition_.tones[readIndex(line, "program", programCount)];
        ParseToneSection(block[readIndex(line, "tone", tonesPerProgram)]);
      }
    }
    return std::move(definition_);
  }

 private:
  void ParseBankHeaderSection() {
    while (nextKeyLine()) {
      // The form is quoted text, not a number, so assign cannot take it.
      if (line_.starts_with(header::form.key)) {
        parseForm();
      } else {
        assign(headerKeys, definition_.header);
      }
    }
  }

  void ParseProgramSection(ProgAtr& record) {
    while (nextKeyLine()) assign(programKeys, record);
  }

  void ParseToneSection(SwvAtr& record) {
    // Starts at zero for each section. A later section that names only ar therefore folds dr and
    // sl as 0 into the first word.
    EnvelopeRecord envelope{};
    std::set<std::string_view> named;
    while (nextKeyLine()) {
      // Each line is offered to both tables. A miss adds "" to the set, which does no harm, and
      // the keys kept are views of the constant tables, not of the line.
      named.insert(assign(toneKeys, record));
      named.insert(assign(envelopeKeys, envelope));
    }

    const auto value = [&](const Field& field) { return static_cast<int>(field.get(envelope)); };
    const auto has = [&](const Field& field) { return named.contains(field.key); };
    const EnvelopeWords words =
        FoldEnvelope({value(ar), value(dr), value(sr), value(rr), value(sl)});
    // A later section for the same tone leaves alone a word of which it names nothing.
    const bool first = seenTones_.insert(&record).second;
    // Stored after the last line, so envelope keys win over a word given directly in the same
    // section. A tone's first section that names neither gets the words for five zeros, 0xFFF0 and
    // 0xDFFF.
    if (has(ar) || has(dr) || has(sl) || (first && !has(tone::adsr1))) {
      tone::adsr1.set(record, words.adsr1);
    }
    if (has(sr) || has(rr) || (first && !has(tone::adsr2))) tone::adsr2.set(record, words.adsr2);
  }

  /// False at the blank line, or the end of the file, that ends a section.
  bool nextKeyLine() {
    const std::optional<dos::Line> line = file_.readLine();
    // The trim makes a line of blanks end the section too. A section line without a blank line
    // before it is taken for a key line, not for a new section.
    line_ = line ? dos::trim(line->text) : std::string_view();
    return !line_.empty();
  }

  /// The four characters after the quote are a big-endian number.
  void parseForm() {
    const std::size_t quote = line_.find('\'');
    if (quote == std::string_view::npos) return skipLine("form (TnbHdr)");
    std::string magic(line_.substr(quote + 1));
    // Cuts off the closing quote and pads a short text with zero bytes, so "TNBp'" becomes "TNBp"
    // and then 0x544E4270.
    magic.resize(header::form.size);
    header::form.set(definition_.header, dos::loadBe32(dos::asBytes(magic)));
  }

  /// Sets the first field whose key the line begins with. Returns that key, or "" if none was set.
  std::string_view assign(std::span<const Field> fields, dos::ByteSpan record) {
    for (const Field& field : fields) {
      if (!line_.starts_with(field.key)) continue;
      const std::size_t equals = line_.find('=');
      if (equals == std::string_view::npos) {
        skipLine(field.key);
        break;
      }
      const std::int32_t number = dos::toLong(line_.substr(equals + 1), 0);
      field.set(record, number);
      // Reading the field back shows whether the number fitted: 300 in an unsigned field of one
      // byte would come back as 44.
      if (field.counts && field.get(record) != static_cast<std::uint32_t>(number)) {
        fail("%s = %d is out of range\n", field.key, number);
      }
      return field.key;
    }
    return {};
  }

  // Parsing goes on after the report. The flag lets the caller tell that something was left out.
  void skipLine(std::string_view what) {
    err_.print("invalid %s\n", what);
    definition_.skippedLines = true;
  }

  dos::InputFile& file_;
  dos::Output& err_;
  std::string_view line_;
  Definition definition_ = defaults();
  // Tones are known by address, which holds because the vectors of definition_ are not resized
  // while parsing.
  std::set<const SwvAtr*> seenTones_;
};

}  // namespace

Definition readDefinition(dos::InputFile& file, dos::Output& err) {
  return Parser(file, err).parse();
}

}  // namespace sound::tnbbuild
