// The state of one run of hostterm, which its loop and its local commands share.
#pragma once

#include "qrvcons/board.h"
#include "qrvcons/lib/inputhis.h"
#include "qrvcons/log.h"
#include "qrvcons/script.h"

namespace qrvcons {

struct Console {
  explicit Console(pc98::Machine& machine) : board(machine) {}

  Board board;
  LineInput input{board.keyboard, board.display};
  Scripts scripts{board};
  Log log{board};
  bool localeditmode = false;
};

}  // namespace qrvcons
