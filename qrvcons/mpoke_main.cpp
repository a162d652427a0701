#include "qrvcons/oneshot.h"
#include "qrvcons/startup.h"

int main(int argc, char** argv) {
  return dos::runProgram(argc, argv,
                         qrvcons::onThisMachine(qrvcons::mpoke, pc98::KeyboardUse::breakOnly));
}
