/*
 * Runs tnbbuild and tnbdivide in a sandbox and compares the banks, dumps, C tables and messages
 * they leave with expected bytes and text. The fixture provides two samples, and build() feeds a
 * definition to tnbbuild through standard input. Most tests start from the same definition, then
 * read pieces of bank.tnb with slice(), dump it, damage it or divide it. The error tests also
 * check that files written beforehand are unchanged after a refusal.
 */
#include <gmock/gmock.h>

#include "sound/tnbdivide/tnbdivide.h"
#include "tests/support/sandbox.h"

namespace {

using testing::HasSubstr;

// The 32-byte header is followed by 128 program records of 16 bytes, 2048 in all. Tone blocks come
// next, packed in order of the programs present, so the only program of a bank has its block here
// whether its number is 0 or 3.
constexpr std::size_t firstTone = 32 + 2048;

// The odd spellings are deliberate input: mixed line ends, uneven spaces, a stray remark,
// hexadecimal 0x102 and octal 010, which is 8. A volume of 259 doesn't fit a byte and is stored as
// 259 - 256 = 3.
constexpr const char* definition =
    "TnbHdr\r\n form = 'TNBp'\r\n id = 0x102\n ps = 1\n ts = 010\n ws = 2\n attr2 = 9\n \t\n"
    "ProgAtr 3\n tones = 1\n mvol = 100\n mpan = 64\n\n"
    "a remark\n"
    "SwvAtr 3 1\n prior=1\n mode=2\n volume = 259\n pan=4\n center=5\n shift=6\n min=7\n max=8\n"
    " vibW=9\n vibT=10\n porW=11\n porT=12\n pbmin=13\n pbmax=14\n"
    " ar=126\n dr=13\n sr=124\n rr=27\n sl=5\n prog=3\n swv=2\n";

struct Bank : testing::Test, test::Sandbox {
  Bank() {
    // The 48 leading bytes are a header that the build drops. Different letters and lengths make a
    // swapped or misplaced sample show up in the bank.
    write("a.swv", std::string(48, 'h') + std::string(1024, 'a'));
    write("b.swv", std::string(48, 'h') + std::string(2048, 'b'));
  }

  test::Outcome build(const std::string& text, const std::string& name = "bank.tnb") {
    return run({"tnbbuild", "-skipped", "-o", name, "a.swv", "b.swv"}, {.input = text});
  }

  // Reads bank.tnb whatever name build() was given. A start beyond the end of the file throws; a
  // piece that runs past the end comes back shorter and so fails the comparison.
  dos::Bytes slice(std::size_t at, std::size_t size) {
    const std::string part = read("bank.tnb").substr(at, size);
    return {part.begin(), part.end()};
  }
};

TEST_F(Bank, BuildsEveryRecord) {
  const test::Outcome outcome = build(definition);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(slice(0, 32),
            test::hex("70424E54 20000000 02010000 20180000 0000 0100 0800 0200 7F400009 00000000"));
  EXPECT_EQ(slice(32 + 3 * 16, 16), test::hex("01 64 00 14 40 00 0000 FFFFFFFFFFFFFFFF"));
  // Tone 1 is the second 32-byte record of the block. Rates are stored as their distance from the
  // maximum: ar 126, dr 13 and sl 5 give 127 - 126 = 1, 15 - 13 = 2 and 5, the digits 125 of the
  // word 0x8125, low byte first.
  EXPECT_EQ(slice(firstTone + 32, 32),
            test::hex("0102030405060708090A0B0C0D0E B1B2 2581 E4C0 0300 0200 C000C100C200C300"));
  // A 512-byte block of 16 tones ends here and the size table begins. Sizes count units of 8 bytes
  // and entry 0 stays zero: 1024 / 8 = 0x80 and 2048 / 8 = 0x100.
  EXPECT_EQ(slice(firstTone + 512, 8), test::hex("0000 8000 0001 0000"));
  EXPECT_EQ(read("bank.tnb").substr(3104), std::string(1024, 'a') + std::string(2048, 'b'));
}

TEST_F(Bank, DumpsADefinitionThatBuildsAgain) {
  build(definition);
  const std::string dump = shell("tnbbuild -r bank");
  EXPECT_EQ(
      dump,
      "TnbHdr\n\tform = 'TNBp'\n\tver = 0x20\n\tid = 258\n\tfsize = 6176\n\tps = 1\n\tts = 8\n"
      "\tws = 2\n\nProgAtr 3\n\ttones = 1\n\tmvol = 100\n\tmpan = 64\n\n"
      "SwvAtr 3 1\n\tprior = 1\n\tmode = 2\n\tvol = 3\n\tpan = 4\n\tcenter = 5\n\tshift = 6\n"
      "\tmin = 7\n\tmax = 8\n\tpbmin = 13\n\tpbmax = 14\n\tar = 126\n\tdr = 13\n\tsr = 124\n"
      "\trr = 27\n\tsl = 5\n\tprog = 3\n\tswv = 2\n\nwsize\n\t1024\n\t2048\n");
  // The dump has no lines for attr2 or the vib and por keys, so the round trip compares dump with
  // dump, not bank with bank.
  EXPECT_EQ(shell("tnbbuild -r bank.tnb -o d.def && tnbbuild -f d.def -o again a.swv b.swv && "
                  "tnbbuild -r again"),
            dump);
  EXPECT_THAT(read("d.def"), testing::StartsWith("TnbHdr\r\n"));
}

TEST_F(Bank, CorrectsTheCounts) {
  const test::Outcome outcome = build("TnbHdr\nps = 5\n\nProgAtr 9\ntones = 1");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "warning: hdr.ws(0) != nswvs(2)\nwarning: hdr.ps(5) != nprogs(1)\n");
  // Both counts are stored corrected, ps as 1 and ws as 2, while ts keeps its 0 without a warning.
  EXPECT_EQ(slice(0, 24), test::hex("00000000 20000000 00000000 20180000 0000 0100 0000 0200"));
}

TEST_F(Bank, EnvelopeKeysWinOverTheirWord) {
  // A single envelope key makes its whole word come from the keys, wherever it stands in the
  // section; the other word keeps its adsr value. So sl = 1 turns 0x1234 into 0xFFF1 but leaves
  // 0x5678. The last case reopens the tone and must not lose its earlier keys.
  const std::pair<std::string, const char*> cases[] = {
      {"swv = 1", "F0FF FFDF"},
      {"adsr1 = 0x1234\nadsr2 = 0x5678", "3412 7856"},
      {"sl = 1\nadsr1 = 0x1234\nadsr2 = 0x5678", "F1FF 7856"},
      {"adsr1 = 0x1234\nadsr2 = 0x5678\nrr = 31", "3412 E0DF"},
      {"adsr1 = 0x1234\nrr = 31\n\nSwvAtr 0 0\nvol = 1", "3412 E0DF"},
  };
  for (const auto& [keys, words] : cases) {
    // Tone 1 comes first with rates of its own, which must not leak into tone 0.
    build("ProgAtr 0\ntones = 1\n\nSwvAtr 0 1\nar = 5\nsr = 5\n\nSwvAtr 0 0\n" + keys);
    EXPECT_EQ(slice(firstTone + 16, 4), test::hex(words)) << keys;
  }
}

TEST_F(Bank, ReportsBadDefinitions) {
  // The last case must stay last, because the check after the loop looks at the bank it leaves:
  // pan, at byte 25, is set although two lines before it are invalid.
  const std::pair<const char*, const char*> cases[] = {
      {"ProgAtr 128", "program number 128"},
      {"SwvAtr 0 -1", "tone number -1"},
      {"ProgAtr 0\ntones = 256", "tones = 256 is out of range"},
      {"TnbHdr\nform = TNBp\nid 3\npan = 5", "invalid form (TnbHdr)\ninvalid id\n"},
  };
  for (const auto& [text, message] : cases) {
    const test::Outcome outcome = build(text);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  EXPECT_EQ(slice(25, 1), test::hex("05")) << "the build goes on after an invalid line";
}

TEST_F(Bank, RefusesBadFilesAndSparesItsInputs) {
  build(definition);
  const std::string bank = read("bank.tnb");
  // Each file misses one limit: 47 bytes are less than a header, 52 leave 4 after it, and 524288
  // exceed 65535 units of 8. The cut bank ends inside the tone block at 2080 to 2592, and a 1 in
  // byte 23 raises ws from 2 to 258.
  write("short.swv", std::string(47, 0));
  write("odd.swv", std::string(52, 0));
  write("huge.swv", std::string(48 + 524288, 0));
  write("cut.tnb", bank.substr(0, 2500));
  write("many.tnb", std::string(bank).replace(23, 1, "\1"));
  const std::array outputs{"x", "cut.tnh", "cut.tnd"};
  for (const char* output : outputs) write(output, "earlier");
  test::Command crowd{"tnbbuild", "-o", "x"};
  crowd.insert(crowd.end(), 256, "a.swv");
  const std::tuple<test::Command, int, const char*> cases[] = {
      {{"tnbbuild", "-o"}, 1, "Usage"},
      {{"tnbbuild", "-o", "x", "a.swv", "none"}, 1, "SWV(2) not found.\n"},
      {{"tnbbuild", "-o", "x", "short.swv"}, 1, "shorter than"},
      {{"tnbbuild", "-o", "x", "odd.swv"}, 1, "no multiple of 8"},
      {{"tnbbuild", "-o", "x", "huge.swv"}, 1, "more than 524280"},
      {crowd, 1, "too many"},
      {{"tnbbuild", "-o", "bank.tnb", "./bank.tnb"}, 1, "replace an input"},
      {{"tnbbuild", "-f", "bank.tnb", "-o", "bank.tnb", "a.swv"}, 1, "replace an input"},
      {{"tnbbuild", "-r", "bank", "-o", "bank.tnb"}, 1, "replace an input"},
      {{"tnbbuild", "-r", "none", "-o", "x"}, 1, "cannot open file : 'none'\n"},
      {{"tnbbuild", "-r", "a.swv", "-o", "x"},
       1,
       "This is not a TNB file : a.swv\nform = 68686868\n"},
      {{"tnbbuild", "-r", "cut"}, 1, "read error : SwvAtr(3<0>)\n"},
      {{"tnbbuild", "-r", "many"}, 1, "ws(258)"},
      {{"tnbdivide", "-vn", "bank"}, 0, "Usage"},
      {{"tnbdivide", "banks"}, 255, "Can't open file : banks(.tnb)\n"},
      {{"tnbdivide", "cut"}, 255, "error in read\n"},
      {{"tnbdivide", "many"}, 255, "ws(258)"},
  };
  for (const auto& [command, status, message] : cases) {
    const test::Outcome outcome = run(command);
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  EXPECT_EQ(read("bank.tnb"), bank);
  for (const char* output : outputs) EXPECT_EQ(read(output), "earlier");
  // The tables alone take 3104 bytes, so 3000 are too few for either program.
  EXPECT_EQ(run({"tnbbuild", "-o", "x", "a.swv"}, {.diskSpace = 3000}).status, 1);
  EXPECT_EQ(run({"tnbdivide", "-n", "bank"}, {.diskSpace = 3000}).status, 255);
}

TEST_F(Bank, DividesIntoHalvesAndATable) {
  build(definition, "drums.tnb");
  write("d.tnb", "a decoy");
  EXPECT_EQ(run({"tnbdivide", "-v", "drums"}).err,
            "Processing: drums.tnb -> drums.tnh, drums.tnd, drums.h (1 programs, 2 swvs)\n");
  EXPECT_EQ(read("drums.tnh").size(), 3104U);
  EXPECT_EQ(read("drums.tnh") + read("drums.tnd"), read("drums.tnb"));
  // The table holds running offsets, 0, 1024 and 1024 + 2048 = 0xc00, with one entry more than
  // there are samples.
  EXPECT_EQ(text("drums.h"),
            "#define SWVS_drums 2\n\nunsigned long drums[] = {\n\t0x0,\n\t0x400,\n\t0xc00,\n"
            "}; /* swv table from \"drums.tnb\" */\n");
}

TEST_F(Bank, TablesCompileWhateverTheName) {
  build(definition);
  // A name of every kind, every word that C or gcc keeps for itself, every name that the compiler
  // defines before the first line, and a path that holds what opens and ends a comment.
  std::string names = "x*/8 bit.v2\n_Foo\nsub/*x*/deep\n__atomic_load_16\n__sync_synchronize\n";
  for (const std::string_view words :
       {sound::tnbdivide::cKeywords(), sound::tnbdivide::cBuiltinFunctions()}) {
    std::ranges::replace_copy(words.substr(1), std::back_inserter(names), ' ', '\n');
  }
  write("names", names);
  // Adds the macros each standard predefines, cut down to their names so that function-like ones
  // lose their parameters. sort reads all its input before it writes, so it may replace the file
  // it reads.
  shell(
      "for s in c89 c2x gnu17; do cc -std=$s -dM -E - </dev/null; done |"
      " sed 's/^#define \\([A-Za-z0-9_]*\\).*/\\1/' | sort -u - names -o names");
  write("x*/8 bit.v2.tnb", read("bank.tnb"));
  shell(
      "mkdir -p 'sub/*x*' && while read -r name; do cp bank.tnb \"$name.tnb\"; done <names &&"
      " xargs -d '\\n' tnbdivide -N -V <names >/dev/null 2>&1");
  // One source includes all the tables, so their names must also not clash. Directories vanish
  // from a name, other characters become underscores, a leading digit gets one in front and a
  // reserved word one behind: default gives default_.
  write("use.c",
        shell("sed 's/.*/#include \"&.h\"/' names") +
            "int f(void) { return _8_bit_v2[SWVS__8_bit_v2] + default_[1] + _Foo[0] + _Bool_[0] +"
            " __int128_[0] + __func___[0] + alignas_[0] + __FILE___[0] + _LP64_[0] + main_[0] +"
            " __null_[0] + linux_[0] + exp_[0] + deep[0] != 0; }\n");
  for (const char* standard : {"c89", "c2x", "gnu17"}) {
    shell(std::string("cc -fsyntax-only -Wall -Werror -pedantic-errors -std=") + standard +
          " use.c");
  }
  // Only the identifier changes, not the file name; -N has left out the first half.
  EXPECT_FALSE(exists("default.tnh"));
  EXPECT_EQ(read("default.tnd").size(), 3072U);
}

}  // namespace
