// Converts the file "in" of a sandbox to "out", as the document does.
#pragma once

#include <gmock/gmock.h>

#include "pxmedit/codecs/conversion.h"
#include "tests/support/sandbox.h"

namespace codecs {

class CodecTest : public testing::Test {
 protected:
  bool detect() {
    messages.clear();
    found = DetectSource(sandbox.path("in"), defaults, hooks.showMessage);
    return found.accepted;
  }

  bool open(dos::ByteView content) {
    sandbox.write("in", content);
    return detect();
  }

  bool convert(ImageType type, int depth, std::string_view output = "out") {
    found.target.type = type;
    found.target.depth = depth;
    return ConvertImage(sandbox.path("in"), found.source, sandbox.path(output), found.target,
                        hooks);
  }

  /// The picture's pixels, three bytes each; nothing when it is refused.
  dos::Bytes pixelsOf(dos::ByteView content) {
    return open(content) && convert(ImageType::rgb, 24) ? sandbox.bytes("out") : dos::Bytes{};
  }

  /// Makes "in" a raw picture.
  void openRaw(dos::ByteView pixels, int width) {
    defaults.params.width = width;
    defaults.params.height = static_cast<int>(pixels.size()) / 3 / width;
    ASSERT_TRUE(open(pixels));
  }

  test::Sandbox sandbox;
  DetectionDefaults defaults;
  Detection found;
  std::string messages;  ///< Since the last detection, run together.
  ConversionHooks hooks{[this](std::string_view message) { messages += message; }};
};

inline std::string repeat(std::string_view text, int count) {
  std::string all;
  while (count-- > 0) all += text;
  return all;
}

}  // namespace codecs
