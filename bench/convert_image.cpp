// pxmedit's detection and conversion without a window: convert_image SRC DST [DEPTH].
// The target's type goes by its extension, and its depth by default follows the source's.
#include <array>
#include <charconv>

#include "platform/dos/path.h"
#include "platform/dos/program.h"
#include "platform/dos/text.h"
#include "pxmedit/codecs/conversion.h"
#include "pxmedit/codecs/formats.h"

namespace {

using codecs::ImageType;

// The extension is held without its dot.
struct Target {
  std::string_view extension;
  ImageType type;
};

// Several extensions may share one type, as pict, pct and pic do.
constexpr std::array<Target, 7> targets{{
    {"bmp", ImageType::bmp},
    {"pxm", ImageType::pxm},
    {"pict", ImageType::pict},
    {"pct", ImageType::pict},
    {"pic", ImageType::pict},
    {"raw", ImageType::rgb},
    {"rgb", ImageType::rgb},
}};

// Case does not count, so X.BMP finds bmp. A path without an extension compares as empty text,
// which no entry matches, and yields null.
const Target* targetFor(std::string_view path) {
  for (const Target& target : targets) {
    if (dos::equalsIgnoreCase(target.extension, dos::pathExt(path).value_or(""))) return &target;
  }
  return nullptr;
}

// Needs depth to come in as 0: from_chars leaves it alone on empty text or a number too large for
// int, and the test above zero then refuses both. In 24x the reading stops before the x, short of
// the end.
bool parseDepth(std::string_view text, int& depth) {
  const char* const end = text.data() + text.size();
  return std::from_chars(text.data(), end, depth).ptr == end && depth > 0;
}

int run(dos::Arguments arguments, dos::Console console) {
  const Target* target = arguments.size() >= 2 ? targetFor(arguments[1]) : nullptr;
  int depth = 0;
  if (target == nullptr || arguments.size() > 3 ||
      (arguments.size() == 3 && !parseDepth(arguments[2], depth))) {
    console.err.write("usage: convert_image SRC DST.{bmp,pxm,pct,raw} [DEPTH]\n");
    return 1;
  }
  // Opened only to report why the source cannot be read; detection then takes it by name again.
  if (classlib::CFileException error;
      !classlib::CFile().Open(arguments[0], classlib::CFile::modeRead, &error)) {
    console.err.write(dos::failureLine(arguments[0], error.m_cause));
    return 1;
  }

  const auto show = [&console](std::string_view message) { console.err.print("%s\n", message); };
  codecs::Detection found = codecs::DetectSource(arguments[0], {}, show);
  if (!found.accepted) return 1;
  // Only a depth asked for is refused here; without one, writtenDepth picks it from the type and
  // the source.
  if (depth != 0 && target->type == ImageType::rgb && depth != 24) {
    show("Raw RGB files have 24 bits.");
    return 1;
  }
  found.target.type = target->type;
  found.target.depth = depth != 0 ? depth : codecs::writtenDepth(target->type, found.source.depth);
  return codecs::ConvertImage(arguments[0], found.source, arguments[1], found.target, {show}) ? 0
                                                                                              : 1;
}

}  // namespace

int main(int argc, char** argv) { return dos::runProgram(argc, argv, run); }
