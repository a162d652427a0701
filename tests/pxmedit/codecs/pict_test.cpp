/*
 * Checks PICT reading and writing and the PackBits coding by comparing hand-built hexadecimal
 * records with expected pixels or bytes. Small helpers return text for rectangles, pixel maps and
 * one-row bitmaps; version1 and version2 put the file start and the frame before such text and
 * turn the whole into bytes. The reading cases go through the CodecTest fixture, which converts a
 * picture to raw RGB, and drawn spells the expected pixels as letters. Numbers in the records are
 * big-endian.
 */
#include "platform/dos/format.h"
#include "pxmedit/codecs/pack_bits.h"
#include "tests/pxmedit/codecs/fixture.h"

namespace codecs {
namespace {

using test::hex;
using Pict = CodecTest;

std::string rect(int top, int left, int bottom, int right) {
  return dos::format("%04x %04x %04x %04x ", top, left, bottom, right);
}

dos::Bytes version1(const std::string& frame, const std::string& body) {
  // The 514 zero bytes are the 512-byte file header and the 16-bit picture size. Opcodes after 11
  // 01 are single bytes.
  return hex(repeat("00", 514) + frame + "1101" + body);
}

dos::Bytes version2(const std::string& frame, const std::string& body) {
  // Opcodes are two bytes from here on and start at even offsets, so data of odd length needs a
  // padding byte after it.
  return hex(repeat("00", 514) + frame + "0011 02ff 0c00" + repeat("00", 24) + body);
}

std::string pixelMap(int rowBytes, const std::string& bounds, int depth, int packType = 0) {
  // The high bit of the row bytes tells a pixel map from a one-bit bitmap.
  return dos::format("%04x", rowBytes | 0x8000) + bounds + dos::format("0000 %04x", packType) +
         repeat("00", 14) + dos::format("%04x", depth) + repeat("00", 16);
}

/// A version 1 record of one row, two pixels wide.
std::string twoBits(const std::string& destination, const std::string& bits) {
  // Without the high bit in its row bytes this is a bitmap, in which a set bit is black: 40 gives
  // white, then black.
  return "90 0001" + rect(0, 0, 1, 2) + rect(0, 0, 1, 2) + destination + "0000" + bits;
}

/// '.' is black, 'w' white, 'r' red and 'b' blue.
dos::Bytes drawn(std::string_view picture) {
  std::string digits;
  for (const char c : picture) {
    digits += c == 'w' ? "ffffff" : c == 'r' ? "f80000" : c == 'b' ? "0000f8" : "000000";
  }
  return hex(digits);
}

TEST(PackBits, CutsRunsAndStretchesFromTheEnd) {
  // Packing works from the row's end, so the short piece comes first: 300 equal bytes become runs
  // of 257 - 213 = 44 (d5), 128 and 128. A count n up to 7f introduces n + 1 literals, which is
  // how two trailing zeros are stored.
  const struct {
    std::string row;
    std::size_t elementSize;
    std::string packed;
  } cases[] = {
      {repeat("07", 10) + "0000", 1, "f707 010000"},
      {repeat("07", 300), 1, "d507 8107 8107"},
      {repeat("07", 129), 1, "0007 8107"},
      {repeat("0102", 65), 1, "01 0102 7f" + repeat("0102", 64)},
      {"1234 1234 1234 5634 1256", 2, "fe1234 01 5634 1256"},
  };
  for (const auto& each : cases) {
    dos::Bytes packed;
    packBits(hex(each.row), each.elementSize, packed);
    EXPECT_EQ(packed, hex(each.packed));
    dos::Bytes row(hex(each.row).size());
    EXPECT_EQ(unpackBits(packed, each.elementSize, row), row.size());
    EXPECT_EQ(row, hex(each.row));
  }
  dos::Bytes row(200);
  // 80 is read as a run of 257 - 128 = 129 and not as a filler. The result counts the bytes
  // filled, not the row's 200.
  EXPECT_EQ(unpackBits(hex("8007"), 1, row), 129U);
}

TEST_F(Pict, RecordsLieWhereTheirRectanglesSay) {
  const std::string cropped =
      "90 0001" + rect(5, 5, 7, 9) + rect(6, 7, 7, 9) + rect(11, 23, 12, 25) + "0000 ff d0";
  // The frame is four pixels wide and five high. Later records paint over earlier ones, as the
  // last does in row 3. The cropped one takes columns 2 and 3 of its second row, d0, and its white
  // pixel lands on the right edge of row 1 while the black one falls outside. No record draws row
  // 4, which stays black.
  EXPECT_EQ(pixelsOf(version1(rect(10, 20, 15, 24),
                              twoBits(rect(12, 20, 14, 24), "40") +      // stretched
                                  twoBits(rect(10, 19, 11, 21), "80") +  // over the edge
                                  twoBits(rect(10, 22, 11, 24), "00") + cropped +
                                  twoBits(rect(13, 21, 14, 23), "80") + "ff")),
            drawn("w.ww"
                  "...w"
                  "ww.."
                  "w.w."
                  "...."));
}

TEST_F(Pict, ReadsEveryKindOfRowAmongOtherCommands) {
  const std::string four = rect(0, 0, 1, 4);
  const std::string place = four + four + "0000";
  // The entries carry their own pixel values, so 3 is red and 0 is blue whatever their place in
  // the table.
  const std::string colors = "00000000 0000 0001 0003 f800 0000 0000 0000 0000 0000 f800";
  // Commands to be skipped, with their lengths given in different ways. One byte too few or too
  // many would make the reader take data for the next opcode.
  const std::string clutter = "00a1 0064 0003 616263 00  0028 00000000 02 6869 00  0070 000a" +
                              four + "0012 0002" + repeat("ff", 14) +
                              "02ff ffffffff  00d0 00000002 ffff" + "0013 0001" + repeat("ff", 8) +
                              pixelMap(8, rect(0, 0, 2, 8), 8) + colors + "02f9ff 02f9ff";
  // Row bytes of 251 are past the limit of 250, so that record's packed count takes two bytes,
  // 0003. In the last record 06 counts the packed bytes: fe7c00 is three red pixels and 00001f one
  // blue, in units of two bytes.
  for (const std::string& record : {
           "0090" + pixelMap(8, four, 8) + colors + place + "03030300 ffffffff",
           "0091" + pixelMap(2, four, 2) + colors + place + "000a" + four + "fc00",
           "0098" + pixelMap(9, four, 8) + colors + place + "02 fe03 02 fb00",
           "0099" + pixelMap(251, four, 4) + colors + place + "000a" + four + "0003 013330 00",
           "009a 000000ff" + pixelMap(8, four, 16, 1) + place + "7c00 7c00 fc00 001f",
           "009a 000000ff" + pixelMap(8, four, 16, 3) + place + "06 fe7c00 00001f 00",
       }) {
    EXPECT_EQ(pixelsOf(version2(four, clutter + record + "00ff")), drawn("rrrb")) << record;
  }
}

TEST_F(Pict, BandsWithPalettesOfTheirOwnKeepTheirColoursInAnIndexedTarget) {
  const auto band = [](int y, const std::string& color) {
    const std::string at = rect(y, 0, y + 1, 2);
    // Flag 8000 makes entries count by position, so pixel 0 gets this colour in spite of the value
    // 0063. Both bands use index 0 for different colours, which a target with a single palette
    // must keep apart.
    return "0098" + pixelMap(2, at, 8) + "00000000 8000 0000 0063" + color + at + at + "0000 0000";
  };
  ASSERT_TRUE(open(
      version2(rect(0, 0, 3, 2), band(0, "f800 0000 0000") + band(1, "0000 0000 f800") + "00ff")));
  ASSERT_TRUE(convert(ImageType::bmp, 8));
  EXPECT_EQ(pixelsOf(sandbox.bytes("out")), drawn("rrbb.."));

  // The target's room counts, not that of a shallow first record.
  const std::string oneBit = "00" + twoBits(rect(0, 0, 1, 2), "40 00");
  ASSERT_TRUE(open(version2(rect(0, 0, 2, 2), oneBit + band(1, "f800 0000 0000") + "00ff")));
  ASSERT_TRUE(convert(ImageType::bmp, 4));
  EXPECT_EQ(pixelsOf(sandbox.bytes("out")), drawn("w.rr"));
}

TEST_F(Pict, AnExtendedHeaderGivesThePictureItsOwnPixels) {
  // At 96 dpi, 8 x 4 pixels make a frame of 6 x 3 units of 1/72 inch.
  const std::string pixels = rect(10, 20, 14, 28);
  // With version fffe the records are placed relative to the header's pixel rectangle, whose
  // corner is at 20, 10, and not to the frame at 0, 0.
  const auto picture = [&pixels](const std::string& version) {
    std::string rows;
    for (const char* row :
         {"0000010100000101", "0101000001010000", "0001000100010001", "0100000000000001"}) {
      rows += std::string("09 07") + row;
    }
    return hex(repeat("00", 514) + rect(0, 0, 3, 6) + "0011 02ff 0c00" + version +
               "0000 00600000 00600000" + pixels + "00000000  0001 000a" + pixels + "0098" +
               pixelMap(8, pixels, 8) +
               "00000000 0000 0001 0000 f800 0000 0000 0001 0000 0000 f800" + pixels + pixels +
               "0000" + rows + "00ff");
  };
  EXPECT_EQ(pixelsOf(picture("fffe")), drawn("rrbbrrbb"
                                             "bbrrbbrr"
                                             "rbrbrbrb"
                                             "brrrrrrb"));
  EXPECT_EQ(found.source.width, 8);
  EXPECT_EQ(found.source.height, 4);

  // Any other header leaves the records in the frame's units.
  ASSERT_TRUE(open(picture("ffff")));
  EXPECT_EQ(found.source.width, 6);
  EXPECT_EQ(found.source.height, 3);
}

TEST_F(Pict, WhatCannotBeReadIsNeverTakenForBlack) {
  const std::string two = rect(0, 0, 1, 2);
  const std::string deep = pixelMap(8, two, 32) + two + two + "0000" + repeat("00", 8);
  const std::string top = twoBits(two, "00");
  // Failing before anything is drawn means an unsupported format; failing after a first record
  // means a failed read. In the fifth case the data ends with the second row undrawn and no end
  // opcode.
  for (const auto& [body, message] : {
           std::pair<std::string, std::string>{"a00000 ff", "Unsupported PICT format."},
           {"a1 0000 ffff", "Unsupported PICT format."},
           {"9a 000000ff" + deep + "ff", "Unsupported PICT format."},
           {top + "9a 000000ff" + deep + "ff", "Read PICT file failed."},
           {top, "Read PICT file failed."},
           {top + twoBits(rect(1, 0, 2, 2), ""), "Read PICT file failed."},
       }) {
    EXPECT_THAT(pixelsOf(version1(rect(0, 0, 2, 2), body)), testing::IsEmpty());
    EXPECT_EQ(messages, message) << body;
  }
  // In a frame of one row the same record fills the picture, and the missing end opcode is then
  // tolerated.
  EXPECT_EQ(pixelsOf(version1(two, top)), drawn("ww"));
}

TEST_F(Pict, WritesTheseBytes) {
  const std::string all = rect(0, 0, 1, 3);
  const auto head = [&all](const std::string& size) {
    return repeat("00", 512) + size + all + "0011 02ff 0c00 ffffffff 00480000 00480000" + all +
           "00000000 0001 000a" + all;
  };
  openRaw(hex("ff0000 ff0000 ff0000"), 3);
  ASSERT_TRUE(convert(ImageType::pict, 16));
  // Three 16-bit pixels are 6 bytes, padded to 8, so three reds and one zero pixel are packed. The
  // size 0084 counts 132 bytes, from the size field itself to 00ff, without the 512 in front.
  EXPECT_EQ(
      sandbox.bytes("out"),
      hex(head("0084") + "009a 000000ff 8008" + all + "0000 0003 00000000 00480000 00480000" +
          "0010 0010 0003 0005" + repeat("00", 12) + all + all + "0040 06 fe7c00 000000 00 00ff"));

  std::string colors;
  for (int index = 0; index < 16; ++index) {
    // Three levels of red, each with four pairings of green and blue, are followed by four blacks.
    // Pure red is index 8, hence 888 in the pixel row.
    const int red = std::array{0, 160, 255, 0}[index / 4];
    colors += dos::format("%04x %02x00 %02x00 %02x00", index, red,
                          index < 12 ? index / 2 % 2 * 255 : 0, index < 12 ? index % 2 * 255 : 0);
  }
  ASSERT_TRUE(convert(ImageType::pict, 4));
  EXPECT_EQ(sandbox.bytes("out"),
            hex(head("0104") + "0090 8004" + all + "0000 0000 00000000 00480000 00480000" +
                "0000 0004 0001 0004" + repeat("00", 12) + "00000000 0000 000f" + colors + all +
                all + "0000 88800000 00ff"));
}

}  // namespace
}  // namespace codecs
