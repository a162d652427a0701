#include "qrvcons/qrvcons.h"
#include "qrvcons/startup.h"

int main(int argc, char** argv) {
  return dos::runProgram(argc, argv,
                         qrvcons::onThisMachine(qrvcons::hostterm, pc98::KeyboardUse::typing));
}
