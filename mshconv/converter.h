// The converter core, which turns DXF drawings into model sets. This is all that a host needs:
// it names a release, supplies the channels and a palette, and hands over a command line.
//
//     Palette palette(release27);  // kept for as long as colours are to stay the same
//     const int result = converter_main(arguments, release27, {list, statusBar, &boxes}, palette);
#pragma once

#include "mshconv/palette.h"
#include "mshconv/release.h"
#include "platform/dos/program.h"

namespace mshconv {

/// Where the core's texts go. Each message, progress line and colour number is one write.
struct Channels {
  dos::Output& out;  ///< Statistics, traces and the colour numbers of -cl.
  dos::Output& err;  ///< Progress, warnings, the reason why a file was skipped, and the usage.
  dos::Output* fatal = nullptr;  ///< The message that ends a run; without it, `err` gets that.
};

/// One run over `arguments`: options, then DXF files, without a program name before them.
/// Returns 0 when every file gave what was asked for, 1 when something was skipped, and otherwise
/// the code of the fatal error. However it ends, nothing of the run lasts but the palette's marks.
int converter_main(dos::Arguments arguments, const Release& release, Channels channels,
                   Palette& palette);

/// The same run in a context of the host's own, which may set a limit to the heap.
int converter_main(dos::Arguments arguments, const Release& release, toollib::Context& context,
                   Palette& palette);

/// The mshconv program: release 2.81 on the console, with a fresh palette.
int run(dos::Arguments arguments, dos::Console console);

}  // namespace mshconv
