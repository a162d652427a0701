/*
 * Feeds MIDI files to sqnconv and compares the single merged stream it writes, byte for byte. One
 * song is made by csvmidi from readable text; the others are put together by smf() from tracks in
 * hexadecimal. Broken input, a full disk and an output that would replace its input must each end
 * with status 255.
 */
#include <gmock/gmock.h>

#include "tests/support/sandbox.h"

namespace {

using test::hex;
using testing::HasSubstr;

// Every converted file closes with two end-of-track events, both without a pause.
const std::string ending = " 00FF2F00 00FF2F00";

dos::Bytes smf(const std::vector<std::string>& tracks) {
  // A header longer than usual, and a foreign chunk.
  dos::Bytes file = hex("4D546864 00000008 0001 0000 0060 EEEE 58595A57 00000001 EE");
  // Byte 11 is the low half of the big-endian track count: 8 bytes of chunk head, 2 of format,
  // then the high half. At most 255 tracks fit.
  file[11] = static_cast<std::uint8_t>(tracks.size());
  for (const std::string& track : tracks) {
    dos::append(file, dos::asBytes("MTrk"));
    dos::appendBe32(file, static_cast<std::uint32_t>(hex(track).size()));
    dos::append(file, hex(track));
  }
  return file;
}

struct Sqnconv : testing::Test, test::Sandbox {};

TEST_F(Sqnconv, KeepsEveryPlayedEventAtItsTick) {
  write("song.csv",
        "0,0,Header,1,2,480\n1,0,Start_track\n1,0,Title_t,\"Song\"\n1,0,Tempo,500000\n"
        "1,0,Time_signature,3,2,24,8\n1,480,Tempo,400000\n1,500,Time_signature,4,2,24,8\n"
        "1,500,End_track\n2,0,Start_track\n2,5,Control_c,1,1,64\n2,10,Program_c,1,9\n"
        "2,10,Control_c,1,0,2\n2,20,Note_on_c,1,60,100\n2,30,System_exclusive,3,1,2,247\n"
        "2,40,Channel_aftertouch_c,1,64\n2,50,Poly_aftertouch_c,1,60,64\n"
        "2,116,Note_off_c,1,60,64\n2,600,Pitch_bend_c,1,8193\n2,900,End_track\n0,0,End_of_file\n");
  shell("csvmidi song.csv a.v2.mid");
  const test::Outcome outcome = run({"sqnconv", "./a.v2.mid"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err,
            "Processing: ./a.v2.mid -> ./a.v2.sqn...\n\ncontrol changes used in ./a.v2.mid:\n"
            "\t  1 (0x01) -   1 -> removed\n\nmeta events used in ./a.v2.mid:\n"
            "\t  3 (0x03) -   1 -> removed\ndone.\n");
  // The first tempo and time signature go into the header. Pauses of removed events are added to
  // the next one kept: the note ends at tick 116 and the tempo changes at 480, so 364 is written
  // as 826C. The note-off becomes a note-on of velocity 0, and the pause before the track's end is
  // dropped.
  EXPECT_EQ(bytes("a.v2.sqn"),
            hex("704E5153 00000001 01E0 07A120 0302 0A C109 00 B10002 0A 913C64 60 3C00"
                "826C FF51061A80 78 E10140" +
                ending));
  EXPECT_THAT(
      run({"sqnconv", "-q", "-v", "-b", "a.v2.mid"}).err,
      testing::AllOf(HasSubstr("  0 (0x00) -   1 -> removed\n"), HasSubstr(" 81 (0x51) -   2\n")));
}

TEST_F(Sqnconv, MergesTracks) {
  // The last case has an event behind the end of its track, which is ignored.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, ""},
      // Within a tick the tracks take turns, and a removed event uses up a turn.
      {{"00 900101 00 0202", "00 900303 00 910404"}, "00 900101 00 0303 00 0202 00 910404"},
      {{"00 D001 00 900101", "00 900303"}, "00 900303 00 0101"},
      // Running status outlives meta and system-exclusive events, whatever those hold.
      {{"00 920101 01 FF010141 01 F002F701 01 F70190 01 0202"}, "00 920101 04 0202"},
      {{"00 FF7F0155 00 FF7F00 05 FF7F0155 01 C007"}, "00 FF7F 00 7F 06 C007"},
      {{"FFFFFF7F C001 00 FF2F00 00 C002"}, "FFFFFF7F C001"},
  };
  for (const auto& [tracks, body] : cases) {
    write("a.smf", smf(tracks));
    EXPECT_EQ(run({"sqnconv", "-Q", "a"}).err, "");
    // Tempo and time signature are zero here, since no track sets them.
    EXPECT_EQ(bytes("a.sqn"), hex("704E5153 00000001 0060 000000 0000" + body + ending)) << body;
  }
}

TEST_F(Sqnconv, RefusesBadFiles) {
  dos::Bytes truncated = smf({"00 C001 00 C002"});
  truncated.erase(truncated.end() - 3, truncated.end());
  // The second to last pause needs five bytes. The last sum fails only after merging: the removed
  // D001 passes on 0x0FFFFFFF ticks, the most four bytes can hold, and one more is added.
  const std::pair<dos::Bytes, const char*> cases[] = {
      {hex("4D546864 0000"), "This file is not SMF.\n"},
      {hex("4D546864 00000006 0000 0001 0060"), "only SMF Format 1.\n"},
      {hex("4D546864 00000006 0001 0001 0060"), "Track 1 is missing"},
      {dos::Bytes(65536), "abort\nfile must be less than 65536 byte."},
      {truncated, "Track 1 is cut short"},
      {smf({"00 903C", "00 C001"}), "Track 1 is cut short"},
      {smf({"", "00 FF510107"}), "Track 2 is cut short"},
      {smf({"8080808000 C001"}), "longer than 4 bytes"},
      {smf({"FFFFFF7F D001 01 C001"}), "pause is too long"},
  };
  write("a.sqn", "earlier");
  for (const auto& [content, message] : cases) {
    write("a.mid", content);
    const test::Outcome outcome = run({"sqnconv", "a"});
    EXPECT_EQ(outcome.status, 255);
    EXPECT_THAT(outcome.err, HasSubstr(message));
    EXPECT_EQ(read("a.sqn"), "earlier");
  }
}

TEST_F(Sqnconv, FailsRatherThanLoseData) {
  write("a.sqn", smf({}));
  // The output name would equal the input name.
  EXPECT_EQ(run({"sqnconv", "a.sqn"}).status, 255);
  EXPECT_EQ(bytes("a.sqn"), smf({}));
  write("b.mid", smf({}));
  // Even an empty song takes 15 bytes of header and 8 of ending, 23 in all.
  EXPECT_EQ(run({"sqnconv", "b"}, {.diskSpace = 20}).status, 255);
}

}  // namespace
