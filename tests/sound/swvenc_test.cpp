/*
 * Tests the sound encoder at two levels. EncodeBlock is compared block by block with SlowEncoder,
 * which does the same work in plain floating point and carries its own history along. The swvenc
 * program is run in a sandbox on files made by sox or put together from chunk helpers. Its output
 * is decoded and compared with the original sound, or checked byte by byte: 64 bytes of header and
 * empty block, then blocks of 16 bytes.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/dos/format.h"
#include "sound/swvenc/adpcm.h"
#include "tests/support/sandbox.h"

namespace {

using namespace sound::swvenc;
using testing::EndsWith;
using testing::HasSubstr;

// Weights of the last two samples for each predictor, with the sign used for encoding: the
// residual adds them and decode() subtracts them. They are multiples of 1/64 and so exact in
// binary.
constexpr double coefs[5][2] = {
    {0, 0}, {-0.9375, 0}, {-1.796875, 0.8125}, {-1.53125, 0.859375}, {-1.90625, 0.9375}};

std::string binary(std::string_view digits) { return std::string(dos::asText(test::hex(digits))); }

std::string bigChunk(const std::string& id, const std::string& body) {
  // The size counts the body alone. No pad byte follows an odd body; a test that wants one adds
  // it.
  return id + binary(dos::format("%08x", body.size())) + body;
}

std::string littleChunk(const std::string& id, const std::string& body) {
  std::string chunk = bigChunk(id, body);
  // Only the four size bytes are turned round; the id and the body stay as they are.
  std::reverse(chunk.begin() + 4, chunk.begin() + 8);
  return chunk;
}

std::string aiff(const std::string& chunks) { return bigChunk("FORM", "AIFF" + chunks); }
std::string wav(const std::string& chunks) { return littleChunk("RIFF", "WAVE" + chunks); }

std::string common(int frames, int channels = 1, int bits = 16) {
  // The rate is an 80-bit float: the exponent 0x400E stands for 2 to the 15th, and the leading
  // mantissa bits 0xAC44 make it 44100.
  return bigChunk(
      "COMM", binary(dos::format("%04x %08x %04x 400EAC44000000000000", channels, frames, bits)));
}

// The 8 extra bytes are the offset and block size fields in front of the samples.
std::string soundData(int frames) { return bigChunk("SSND", std::string(8 + 2 * frames, '\0')); }

std::string markers(const std::vector<int>& positions) {
  std::string body = dos::format("%04x", positions.size());
  // All markers share one id, so only their positions and order tell them apart. The zero pads the
  // name, a length byte and two letters, to an even size.
  for (const int position : positions) body += dos::format("0001 %08x 02 6162 00", position);
  return bigChunk("MARK", binary(body));
}

std::string wavFormat(int tag = 1, int channels = 1) {
  return littleChunk(
      "fmt ", binary(dos::format("%02x00 %02x00 44AC0000 88580100 0200 1000", tag, channels)));
}

/// Plays the data blocks as the console does.
std::vector<double> decode(const dos::Bytes& swv) {
  std::vector<double> played;
  double y1 = 0;
  double y2 = 0;
  // Starts behind the 48-byte header and the empty block. A block holds predictor and shift in its
  // first byte, flags in its second and 28 samples in the other 14.
  for (std::size_t at = 64; at < swv.size(); at += 16) {
    const double* c = coefs[swv[at] >> 4];
    for (int n = 0; n < 28; ++n) {
      // The low half of a byte is played first. Flipping bit 3 and subtracting 8 extends the sign:
      // 0xE becomes 6 - 8 = -2.
      const int d = ((swv[at + 2 + n / 2] >> n % 2 * 4 & 15) ^ 8) - 8;
      const double y = (d * 4096 >> (swv[at] & 15)) - c[0] * y1 - c[1] * y2;
      // The clamped sample, not the raw sum, is what the next two samples build on.
      y2 = std::exchange(y1, std::clamp(y, -32768.0, 32767.0));
      played.push_back(y1);
    }
  }
  return played;
}

/// The encoder in plain reals, with none of the shortcuts that make the real one fast.
struct SlowEncoder {
  // Two samples of history followed by the current block. They are input samples, not decoded
  // ones, and start as silence.
  std::vector<double> y{0, 0};
  // Rounding errors of the last two samples. Like y they carry over from block to block, so each
  // sound needs an encoder of its own.
  double e1 = 0;
  double e2 = 0;

  EncodedBlock encode(const Samples& samples) {
    y.erase(y.begin(), y.end() - 2);
    for (const int x : samples) y.push_back(std::clamp(x, -30720, 30719));
    const auto r = [&](int i, int n) {
      // y[n + 2] is sample n of the block, as the history takes the first two places.
      return y[n + 2] + coefs[i][0] * y[n + 1] + coefs[i][1] * y[n];
    };
    EncodedBlock block{};
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
      double peak = 0;
      for (int n = 0; n < 28; ++n) peak = std::max(peak, std::abs(r(i, n)));
      // The strict comparison gives a tie to the lower predictor.
      if (peak < best) block.predictor = i;
      best = std::min(best, peak);
      // A block no louder than 7 is settled by predictor 0 without trying the others.
      if (i == 0 && peak <= 7) break;
    }
    while (block.shift < 12 && std::floor(best) < 14336 >> block.shift) ++block.shift;
    const double* c = coefs[block.predictor];
    for (int n = 0; n < 28; ++n) {
      // Adding the weighted errors of the last two samples makes up for what the decoder's own
      // feedback will do with them.
      const double s0 = r(block.predictor, n) + c[0] * e1 + c[1] * e2;
      const int t = static_cast<int>(std::ldexp(s0, block.shift));
      // Rounds to a multiple of 4096 and limits the result to four signed bits. A value of 1000 at
      // shift 4 becomes 16000, then 16384, so 4 is stored and the error is 1024 - 1000 = 24.
      const int v = std::clamp((t + 0x800) & ~0xFFF, -32768, 32767);
      block.values[n] = static_cast<std::int8_t>(v >> 12);
      e2 = std::exchange(e1, (v >> block.shift) - s0);
    }
    return block;
  }
};

TEST(Adpcm, AgreesWithPlainArithmetic) {
  // The fixed seed gives the same blocks in each run. Neither encoder is reset between blocks, so
  // an error in the carried state shows up in later ones.
  std::mt19937 random(1);
  EncoderState state;
  SlowEncoder slow;
  for (int i = 0; i < 6000; ++i) {
    // Each loudness lasts four blocks and rises from 1 to about 66000, twice full scale, so that
    // clipped blocks are covered too.
    const double loudness = std::pow(1.07, i / 4 % 165);
    const double pitch = 0.002 * (i / 4 % 311);
    Samples samples;
    for (int n = 0; n < 28; ++n) {
      const double noise = static_cast<double>(random() % 200) / (i % 7 == 0 ? 100 : 1e4);
      const double x = loudness * (std::sin(pitch * (28 * i + n)) + noise);
      samples[n] = static_cast<std::int16_t>(std::clamp(x, -32768.0, 32767.0));
    }
    const EncodedBlock got = EncodeBlock(samples, state);
    const EncodedBlock want = slow.encode(samples);
    // Stops at the first difference, since the blocks after it would start from unequal states.
    ASSERT_EQ(std::tie(got.predictor, got.shift, got.values),
              std::tie(want.predictor, want.shift, want.values))
        << "block " << i;
  }
}

TEST(Adpcm, ShiftFollowsThePeak) {
  // The shift grows while the peak is below 14336 halved that many times. For 1000, 14336 >> 3 =
  // 1792 still allows shift 4, but 14336 >> 4 = 896 ends it there. A peak of 7 stops at 11 because
  // 14336 >> 11 is 7, not more.
  const std::pair<std::int16_t, int> cases[] = {{0, 12},    {1, 12},    {7, 11},    {1000, 4},
                                                {14335, 1}, {14336, 0}, {32767, 0}, {-32768, 0}};
  for (const auto& [peak, shift] : cases) {
    EncoderState state;
    const EncodedBlock block = EncodeBlock({peak}, state);
    // After silence the first residual is the sample itself under any predictor, so none beats
    // predictor 0.
    EXPECT_EQ(block.predictor, 0) << peak;
    EXPECT_EQ(block.shift, shift) << peak;
  }
}

struct Swvenc : testing::Test, test::Sandbox {};

TEST_F(Swvenc, SoundsComeBackCloseWhateverTheirFormatAndOrder) {
  shell(
      "sox -R -n -r 22050 -b 16 -c 1 a.wav synth 0.5 sine 200-2000 gain -3 && "
      "sox a.wav b.aif && sox a.wav -t s16 -B c.raw && sox a.wav -t s16 -L d.raw");
  const test::Outcome outcome = run({"swvenc", "a", "./b.wav"});
  EXPECT_EQ(outcome.err,
            "Processing: a.wav -> a.swv ...done\nProcessing: ./b.aif -> ./b.swv ...done\n");
  shell("swvenc -R 22050 c.raw && swvenc -r 22050 -e d.raw");
  for (const char* name : {"b.swv", "c.swv", "d.swv"}) {
    // The 16 bytes at 32 hold the sound's name, the one part that may differ.
    EXPECT_TRUE(read(name).replace(32, 16, "") == read("a.swv").replace(32, 16, "")) << name;
  }

  const dos::Bytes original = bytes("d.raw");
  const std::vector<double> played = decode(bytes("a.swv"));
  double signal = 0;
  double noise = 0;
  for (std::size_t n = 0; n < original.size() / 2; ++n) {
    const double x = static_cast<std::int16_t>(dos::loadLe16(original, 2 * n));
    signal += x * x;
    // at() throws if the encoder wrote fewer samples than it read.
    noise += std::pow(x - played.at(n), 2);
  }
  EXPECT_GT(10 * std::log10(signal / noise), 35);
}

TEST_F(Swvenc, WritesHeaderAndBlocks) {
  write("a.long.name.of.a.sound.raw", test::hex("0001 FFFE 0003"));
  EXPECT_EQ(run({"swvenc", "-R", "100000", "a.long.name.of.a.sound.raw"}).status, 0);
  const std::string zeros(12, '\0');
  // The size 0x30 covers three blocks: the empty one, the data and the end block. The name is cut
  // to 16 characters. At shift 12 the samples 1, -2 and 3 are stored as they are, low half first:
  // E1 03.
  EXPECT_EQ(read("a.long.name.of.a.sound.swv"),
            "SWVp" + binary("00000020 00000000 00000030 000186A0") + zeros + "a.long.name.of.a" +
                binary("00000000") + zeros + binary("0C01E103") + zeros + binary("0C070000") +
                zeros);
}

TEST_F(Swvenc, FlagsMarkLoopsAndEnds) {
  // Each digit is the flag byte of one block. In a loop, 6 marks the first block, 2 the inside, 3
  // the last and 7 a loop of one block. Markers at 28 and 84 fall in blocks 1 and 3, giving 2623,
  // and the sound ends there although it has 200 frames. Without a loop, a block 7 is added behind
  // the data.
  const struct {
    const char* option;
    int frames;
    std::vector<int> markers;
    const char* flags;
  } cases[] = {
      {"-E", 0, {}, "17"},           {"-E", 29, {}, "017"},   {"-E", 56, {}, "007"},
      {"-L", 56, {}, "63"},          {"-L", 0, {}, "7"},      {"-E", 200, {28, 84}, "2623"},
      {"-L", 200, {30, 40}, "27"},   {"-E", 84, {30}, "263"}, {"-1", 30, {0, 10}, "017"},
      {"-E", 56, {0, 900, 5}, "63"},
  };
  write("a.wav", "never read, since the AIFF file goes first");
  for (const auto& c : cases) {
    write("a.aif", aiff(common(c.frames) + markers(c.markers) + soundData(c.frames)));
    const test::Outcome outcome = run({"swvenc", c.option, "a.wav"});
    EXPECT_EQ(outcome.err.find("3 marks detected") != std::string::npos, c.markers.size() == 3);
    const std::string swv = read("a.swv");
    std::string flags;
    for (std::size_t at = 65; at < swv.size(); at += 16) flags += std::to_string(swv[at]);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST_F(Swvenc, FindsTheSamplesInAnyLayout) {
  // The offset of 2 skips the bytes 7777, which would otherwise be encoded as the first sample.
  const std::string ssnd = bigChunk("SSND", binary("00000002 00000000 7777 0001 0002"));
  const std::string data = littleChunk("data", binary("0100 0200"));
  // The tag FFFE only says that the real one starts the 16-byte identifier at the end; here it is
  // 1, plain PCM.
  const std::string extensible =
      littleChunk("fmt ", binary("FEFF 0100 44AC0000 88580100 0200 1000 1600 1000 04000000 "
                                 "01000000 00001000 800000AA 00389B71"));
  // The byte after an odd chunk may be missing, zero or something else, and the next chunk must
  // still be found.
  for (const std::string& pad : {std::string(), std::string(1, '\0'), std::string("x")}) {
    write("a.aif",
          aiff(ssnd + bigChunk("NAME", "odd") + pad + bigChunk("ANNO", "a") + pad + common(2)));
    write("b.wav", wav(littleChunk("JUNK", "odd") + pad + data + wavFormat()));
    write("c.wav", wav(extensible + littleChunk("LIST", "odd") + pad + data));
    shell("swvenc a && swvenc -L b c");
    for (const char* name : {"a.swv", "b.swv", "c.swv"}) {
      EXPECT_EQ(dos::loadBe32(bytes(name), 16), 44100U);
      EXPECT_EQ(dos::loadBe32(bytes(name), 64), 0x0C012100U) << name;
      EXPECT_EQ(read(name).size(), 96U);
    }
  }
}

TEST_F(Swvenc, RefusesBadSounds) {
  const std::string data = littleChunk("data", "1234");
  // The reader goes by the file's extension, so a WAV sound in a.aif is refused. Other cases
  // promise more than they hold, such as 30 frames with samples for 28.
  const std::array<std::string, 3> cases[] = {
      {"a.aif", wav(wavFormat() + data), "AIFF head chunk"},
      {"a.aif", bigChunk("FORM", "AIFC"), "NOT compressed"},
      {"a.aif", aiff(soundData(1)), "Common chunk"},
      {"a.aif", aiff(common(1)), "sound data chunk\n"},
      {"a.aif", aiff(common(1, 2)), "monoral"},
      {"a.aif", aiff(common(1, 1, 8)), "16 bit PCM"},
      {"a.aif", aiff(bigChunk("MARK", binary("0001")) + common(1)), "Mark(1)"},
      {"a.aif", aiff(soundData(28) + common(30)), "chunk(1:28.2)"},
      {"b.wav", aiff(common(1)), "WAV header"},
      {"b.wav", wav(data), "WAV header"},
      {"b.wav", wav(wavFormat()), "Err in reading data chunk"},
      {"b.wav", wav(wavFormat(3) + data), "straight PCM"},
      {"b.wav", wav(wavFormat(1, 2) + data), "sample size = 16, channel = 2"},
      {"b.wav", wav(littleChunk("fmt ", "12") + data), "csize = 2"},
      {"b.wav", wav(wavFormat() + "data" + binary("FFFFFFFF")), "chunk(2:28.28)"},
  };
  for (const auto& [name, content, message] : cases) {
    write(name, content);
    write(name.front() + std::string(".swv"), "earlier");
    const test::Outcome outcome = run({"swvenc", name});
    EXPECT_EQ(read(name.front() + std::string(".swv")), "earlier") << message;
    EXPECT_EQ(outcome.status, 255) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
}

TEST_F(Swvenc, CommandLineMistakesLoseNothing) {
  write("a.raw", "12");
  write("a.swv", "precious");
  // 100001 is one above the highest rate accepted. The last two commands would overwrite a.swv,
  // once as the input's own output and once as the output of the input before it.
  const std::tuple<test::Command, int, const char*> cases[] = {
      {{"swvenc", "-R"}, 0, "Usage"},
      {{"swvenc", "-x", "a"}, 0, "Usage"},
      {{"swvenc", "a"}, 255, "Can't open file : a(.aif)\n"},
      {{"swvenc", "-R", "44k", "a.raw"}, 255, "fs must be"},
      {{"swvenc", "-R", "100001", "a.raw"}, 255, "fs must be"},
      {{"swvenc", "-R", "8000", "a.swv"}, 255, "replace an input"},
      {{"swvenc", "-R", "8000", "a.raw", "./a.swv"}, 255, "replace an input"},
  };
  for (const auto& [command, status, message] : cases) {
    const test::Outcome outcome = run(command);
    EXPECT_EQ(outcome.status, status) << message;
    EXPECT_THAT(outcome.err, HasSubstr(message));
  }
  EXPECT_EQ(read("a.swv"), "precious");
}

TEST_F(Swvenc, AFullDiskEndsTheRun) {
  write("a.raw", "12");
  // One sample makes 96 bytes. 50 run out within the first 64, 66 within the data block and 82
  // within the end block, and the message gives that stage.
  for (const int stage : {0, 1, 2}) {
    const test::Outcome outcome =
        run({"swvenc", "-R", "8000", "a.raw"}, {.diskSpace = 50 + 16 * stage});
    EXPECT_EQ(outcome.status, 255);
    EXPECT_THAT(outcome.err, EndsWith(dos::format("write error ****(%d)\n ", stage)));
  }
}

}  // namespace
