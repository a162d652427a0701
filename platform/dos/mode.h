// How a stream treats line ends.
#pragma once

namespace dos {

enum class Mode {
  text,    ///< CR LF on disk is one LF in the program.
  binary,  ///< Bytes pass unchanged.
};

}  // namespace dos
