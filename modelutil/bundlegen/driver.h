// bundlegen: puts a GMF file and the textures that its MSH file names into one pack file.
#pragma once

#include "platform/dos/program.h"

namespace bundlegen {

int run(dos::Arguments arguments, dos::Console console);

}  // namespace bundlegen
