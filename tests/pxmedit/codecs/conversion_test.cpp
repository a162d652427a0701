/*
 * Drives picture conversion through the CodecTest fixture and compares raw pixels, whole files and
 * messages. A case writes a source as "in"; detection fills found.source and found.target from it;
 * conversion then reads "in" again and writes "out". Detection also clears the messages and
 * replaces the target, so target fields are set after a source is opened and messages are checked
 * before the next one. The last two cases run the converter as a program with limited disk space.
 */
#include <filesystem>

#include "platform/dos/format.h"
#include "tests/pxmedit/codecs/fixture.h"

namespace codecs {
namespace {

using test::hex;
using Conversion = CodecTest;
using enum ImageType;

struct Format {
  ImageType type;
  int depth;
};

struct Bmp {
  std::uint32_t headerSize = 40;
  int width = 1;
  int height = 2;
  std::uint16_t depth = 8;
  std::uint32_t compression = 0;

  /// Two colours, and a row of each.
  [[nodiscard]] dos::Bytes bytes() const {
    dos::Bytes file = hex("424d 00000000 00000000");
    // The pixels start at 14 + 40 + 8 = 62 with the plain header, the 8 being two palette entries.
    // The fifth field packs the plane count 1 below the 16-bit depth.
    for (const std::uint32_t field :
         {14 + headerSize + 8, headerSize, static_cast<std::uint32_t>(width),
          static_cast<std::uint32_t>(height), 1U | depth << 16, compression, 0U, 0U, 0U, 2U}) {
      dos::appendLe32(file, field);
    }
    // The fields end at byte 50, so a 40-byte header gets 4 filler bytes and a 124-byte one gets
    // 88, while a size of 12 cuts the file to 26 bytes.
    file.resize(14 + headerSize, 0x55);
    dos::append(file, hex("01020300 04050600  00000000 01000000"));
    return file;
  }
};

/// Four bits, three CLUTs whose entry 1 is red, green and blue, and the pixels 1, 0, 0, 0.
dos::Bytes threeCluts(std::string_view clutOrigin = "0100 0200",
                      std::string_view imageOrigin = "0300 0400") {
  // A CLUT is 16 entries of two bytes: a zero, the coloured one and these 14. Three CLUTs and a
  // 12-byte block header make the length 6c, or 108.
  const std::string rest = repeat("0000", 14);
  return hex("10000000 08000000 6c000000" + std::string(clutOrigin) + "1000 0300 0000 1f80" + rest +
             "0000 e003" + rest + "0000 007c" + rest + "0e000000" + std::string(imageOrigin) +
             "0100 0100 0100");
}

TEST_F(Conversion, AgreesWithNetpbm) {
  // Noise of maxval 15 has at most 16 grey levels, so at most 16 colours after the ramp, and 4
  // bits hold it without loss.
  for (const auto& [depth, levels] : {std::pair{1, 1}, {4, 15}, {8, 255}, {24, 255}}) {
    for (const int width : {9, 250, 251}) {
      SCOPED_TRACE(dos::format("%d bits, %d wide", depth, width));
      const std::string expected =
          sandbox.shell(dos::format("pgmnoise -randomseed 1 -maxval %d %d 5 | pnmdepth 255 | "
                                    "pgmtoppm '#ff4000-#0080ff' | tee a.ppm | tail -c %d",
                                    levels, width, width * 15));
      for (const std::string& maker :
           {dos::format("ppmtobmp -bpp %d", depth), std::string("ppmtopict")}) {
        sandbox.shell(maker + " a.ppm >in");
        EXPECT_EQ(dos::asText(pixelsOf(sandbox.bytes("in"))), expected) << maker;
        // A one-bit source is written at 4 bits, since the BMP writer refuses a depth of 1.
        ASSERT_TRUE(convert(bmp, std::max(found.source.depth, 4)));
        sandbox.shell("bmptopnm out | cmp - a.ppm");
      }
    }
  }
}

TEST_F(Conversion, EveryPairOfFormatsKeepsThePicture) {
  const std::vector<Format> formats{{bmp, 4},  {bmp, 8},   {bmp, 24}, {pxm, 4},
                                    {pxm, 8},  {pxm, 16},  {pxm, 24}, {pict, 4},
                                    {pict, 8}, {pict, 16}, {rgb, 24}};
  // Colours of both fixed palettes. Five bits a channel take the low bits off 255.
  const auto coarse = [](dos::Bytes bytes) {
    for (std::uint8_t& byte : bytes) byte &= 0xF8;
    return bytes;
  };
  const dos::Bytes picture = hex(repeat("a000ff", 300) + repeat("00ff00 ff0000 000000", 100));
  for (const Format& from : formats) {
    openRaw(picture, 300);
    ASSERT_TRUE(convert(from.type, from.depth));
    // Kept in memory because each opening below replaces "in" and each conversion replaces "out".
    // A raw source still opens at the right size, as openRaw left 300 by 2 in the defaults.
    const dos::Bytes source = sandbox.bytes("out");
    for (const Format& to : formats) {
      SCOPED_TRACE(dos::format("%d/%d to %d/%d", static_cast<int>(from.type), from.depth,
                               static_cast<int>(to.type), to.depth));
      ASSERT_TRUE(open(source));
      ASSERT_EQ(found.source.type, from.type);
      ASSERT_EQ(found.source.depth, from.depth);
      ASSERT_TRUE(convert(to.type, to.depth));
      EXPECT_EQ(coarse(pixelsOf(sandbox.bytes("out"))), coarse(picture));
    }
  }
}

TEST_F(Conversion, ReadsLongBmpHeadersAndBothRowOrders) {
  // A positive height stores the bottom row first, so stored indices 0 and 1 come out as 060504
  // above 030201. A height of -2 keeps the stored order.
  EXPECT_EQ(pixelsOf(Bmp{.headerSize = 124}.bytes()), hex("060504 030201"));
  EXPECT_EQ(pixelsOf(Bmp{.height = -2}.bytes()), hex("030201 060504"));
}

TEST_F(Conversion, DamagedFilesAreRefusedAsWhatTheyAre) {
  const auto withCluts = [](std::uint16_t count) {
    dos::Bytes file = threeCluts();
    // Byte 18 holds the CLUT count. The block length stays 108, room for exactly three, so a count
    // of 4 claims more than the block holds.
    dos::storeLe16(file, 18, count);
    return file;
  };
  // INT32_MIN cannot be negated in an int, and INT32_MAX overflows once a row is rounded up.
  // Compression 3 is reported ahead of the 32-bit depth beside it. The last file sets the CLUT
  // flag on 16-bit pixels, so it is taken for a raw picture, which its eight bytes do not fill.
  const std::pair<dos::Bytes, std::string> cases[] = {
      {Bmp{.depth = 32}.bytes(), "Can't open BMP file."},
      {Bmp{.headerSize = 12}.bytes(), "Can't open BMP file."},
      {Bmp{.width = INT32_MAX}.bytes(), "Can't open BMP file."},
      {Bmp{.height = INT32_MIN}.bytes(), "Can't open BMP file."},
      {Bmp{.depth = 32, .compression = 3}.bytes(), "Compressed BMP is not supported"},
      {Bmp{.height = 3}.bytes(), "Read BMP file failed."},
      {withCluts(0), "Can't open PXM file."},
      {withCluts(4), "Can't open PXM file."},
      {hex("10000000 04000000"), "Unsupported PXM format."},
      {hex("10000000 02000000 00000000 0000 0000 0100 0200 ffff"), "Read PXM file failed."},
      {hex("10000000 0a000000"), "Read RGB file failed."},
  };
  for (const auto& [file, message] : cases) {
    EXPECT_THAT(pixelsOf(file), testing::IsEmpty());
    EXPECT_EQ(messages, message);
  }
}

TEST_F(Conversion, WritesTheseBytes) {
  defaults.sourceHeaderSize = 1;
  openRaw(hex("99 070707 ffffff ff0800"), 3);
  const auto written = [this](ImageType type, int depth) {
    return convert(type, depth) ? sandbox.bytes("out") : dos::Bytes{};
  };
  found.target.imageOrgX = 640;
  found.target.headerSize = 2;
  EXPECT_EQ(written(rgb, 24), hex("0000 070707 ffffff ff0800"));
  // A BMP asked for at 16 bits is written at 24, hence 1800. Nine bytes of pixels are padded to
  // 12, making 54 + 12 = 66 bytes, or 42.
  EXPECT_EQ(written(bmp, 16),
            hex("424d 42000000 00000000 36000000 28000000 03000000 01000000 0100 1800 00000000"
                "0c000000" +
                repeat("00", 16) + "070707 ffffff 0008ff 000000"));
  EXPECT_EQ(written(pxm, 24),
            hex("10000000 03000000 16000000 8002 0000 0500 0100 070707 ffffff ff0800 00"));
  // The low half of a byte comes first, so b0 08 holds the indices 0, 11, 8 and a padding 0:
  // 070707 goes to black, white is entry 11 and ff0800 goes to red at entry 8.
  EXPECT_EQ(written(pxm, 4),
            hex("10000000 08000000 2c000000 0000 e001 1000 0100"
                "0080 007c e003 e07f 1400 147c f403 f47f 1f00 1f7c ff03 ff7f 0080 0080 0080 0080"
                "0e000000 8002 0000 0100 0100 b008"));
  const std::string head = "10000000 02000000 12000000 8002 0000 0300 0100";
  // At five bits a channel 070707 becomes 0000, which is written as 8000 unless black is to be
  // transparent. ff0800 gives red 31 plus green 1 << 5, or 003f.
  EXPECT_EQ(written(pxm, 16), hex(head + "0080 ff7f 3f00"));
  found.target.translucent = found.target.transparentBlack = true;
  EXPECT_EQ(written(pxm, 16), hex(head + "0000 ffff 3f80"));
}

TEST_F(Conversion, TargetsFollowTheSourceUnlessTheDefaultsAreForced) {
  defaults.params.depth = 16;
  ASSERT_TRUE(open(threeCluts()));
  ConversionParams expected{pxm, 4, 1, 4, {0, 1, 2}, 3, 4, 1, 2};
  EXPECT_EQ(found.source, expected);
  expected.clutIds.clear();
  EXPECT_EQ(found.target, expected);

  defaults.useDepth = defaults.useImageOrigin = defaults.usePaletteOrigin = true;
  ASSERT_TRUE(detect());
  EXPECT_EQ(found.target, (ConversionParams{pxm, 4, 1, 16}));
}

TEST_F(Conversion, WritesTheChosenClutsInOrderAndDecodesThroughTheFirst) {
  ASSERT_TRUE(open(threeCluts()));
  found.target.clutIds = {2, 0};
  found.target.transparentBlack = true;
  ASSERT_TRUE(convert(pxm, 8));
  const std::string rest = repeat("0000", 254);
  // The 16-entry CLUTs are widened to 256 entries, so the block is 12 + 2 * 512 = 1036 bytes, or
  // 040c. CLUT 2, the blue one, comes first as chosen.
  EXPECT_EQ(sandbox.bytes("out"),
            hex("10000000 09000000 0c040000 0100 0200 0001 0200 0000 007c" + rest + "0000 1f00" +
                rest + "10000000 0300 0400 0200 0100 01000000"));
  ASSERT_TRUE(convert(rgb, 24));
  EXPECT_EQ(sandbox.bytes("out"), hex("0000f8" + repeat("00", 9)));
  found.target.clutIds = {3};
  EXPECT_FALSE(convert(pxm, 8));
}

TEST_F(Conversion, PatchChangesTheOriginsAlone) {
  const ConversionParams target{.imageOrgX = 0x140, .imageOrgY = 5, .paletteOrgX = 6};
  const auto patched = [&](dos::ByteView file) {
    PatchPxmOrigins(sandbox.write("in", file), target, hooks.showMessage);
    return sandbox.bytes("in");
  };
  EXPECT_EQ(patched(threeCluts()), threeCluts("0600 e001", "4001 0500"));
  EXPECT_EQ(patched(hex("10000000 02000000 0e000000 0000 0000 0100 0100 ffff")),
            hex("10000000 02000000 0e000000 4001 0500 0100 0100 ffff"));
  EXPECT_EQ(messages, "");
  EXPECT_EQ(patched(Bmp{}.bytes()), Bmp{}.bytes());
  EXPECT_EQ(messages, "Write PXM file failed.");
}

TEST_F(Conversion, WritersHoldWhatTheirFieldsHoldAndLeaveTheOutputAloneOtherwise) {
  // A PXM row counts 16-bit words, so 43690 * 3 / 2 = 65535 fits and 43691 would need 65537. PICT
  // coordinates end at 32767, and row bytes of 16382 * 2 = 32764 fit where 32766 do not. The last
  // three formats are refused even at width 1.
  const struct {
    Format format;
    int width;
    bool fits;
  } cases[] = {{{bmp, 24}, 65535, true},  {{pxm, 16}, 65535, true},  {{pxm, 24}, 43690, true},
               {{pxm, 24}, 43691, false}, {{pict, 16}, 16382, true}, {{pict, 16}, 16383, false},
               {{pict, 4}, 32767, true},  {{pict, 4}, 32768, false}, {{pict, 24}, 1, false},
               {{bmp, 1}, 1, false},      {{pxm, 2}, 1, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.width);
    const dos::Bytes picture = hex(repeat("a00000", each.width));
    openRaw(picture, each.width);
    sandbox.write("out", "old");
    ASSERT_EQ(convert(each.format.type, each.format.depth), each.fits);
    EXPECT_TRUE(each.fits ? pixelsOf(sandbox.bytes("out")) == picture
                          : sandbox.read("out") == "old" && messages.starts_with("Can't open"));
  }
}

TEST_F(Conversion, AbortKeepsTheRowsSoFar) {
  openRaw(hex("010203 040506 070809"), 1);
  int row = -1;
  hooks.setProgress = [&row](int y) { row = y; };
  // The stop is asked for once row 1 is reported, and that row is still written. The conversion
  // returns false without a message, and the partial output is kept, unlike after a full disk.
  hooks.aborted = [&row] { return row == 1; };
  EXPECT_FALSE(convert(rgb, 24));
  EXPECT_EQ(sandbox.bytes("out"), hex("010203 040506"));
  EXPECT_EQ(messages, "");
}

TEST_F(Conversion, NeverWritesOverItsSource) {
  ASSERT_TRUE(open(threeCluts()));
  // A hard link is the same file under another path, so comparing paths would miss it.
  std::filesystem::create_hard_link(sandbox.path("in"), sandbox.path("link"));
  EXPECT_FALSE(convert(bmp, 24, "link"));
  EXPECT_THAT(messages, testing::StartsWith("Input and output files are identical.\n("));
  EXPECT_EQ(sandbox.bytes("in"), threeCluts());
}

TEST_F(Conversion, AFullDiskIsReportedInTheRowsAndAtTheClose) {
  sandbox.write("small", threeCluts());
  // These 196608 bytes run out of disk while rows are written. The small picture has four pixels,
  // whose output can wait in a buffer and meet the full disk at the close.
  sandbox.write("large", std::string(256 * 256 * 3, 'x'));
  for (const auto& [output, message] : {std::pair{"a.bmp", "Write BMP failed.\n"},
                                        {"a.pxm", "Write PXM file failed.\n"},
                                        {"a.pict", "Write PICT failed.\n"},
                                        {"a.raw", "Write RGB failed.\n"}}) {
    for (const char* source : {"small", "large"}) {
      const test::Outcome outcome = sandbox.run({CONVERT_IMAGE, source, output}, {.diskSpace = 10});
      EXPECT_EQ(outcome.status, 1);
      EXPECT_EQ(outcome.err, message);
    }
  }
}

TEST_F(Conversion, AFailedConversionLeavesTheEarlierOutputAsItWas) {
  sandbox.write("large", std::string(256 * 256 * 3, 'x'));
  for (const char* output : {"a.bmp", "a.pxm", "a.pict", "a.raw"}) {
    sandbox.write(output, "earlier");
    // Listed once the earlier output exists, so an equal list afterwards means that the failed run
    // left no extra file behind.
    const auto files = sandbox.files();
    EXPECT_EQ(sandbox.run({CONVERT_IMAGE, "large", output}, {.diskSpace = 1000}).status, 1);
    EXPECT_EQ(sandbox.read(output), "earlier");
    EXPECT_EQ(sandbox.files(), files);
  }
}

}  // namespace
}  // namespace codecs
