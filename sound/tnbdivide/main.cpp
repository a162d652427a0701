/*
 * Starts the bank divider by handing its run to dos::runProgram.
 */
#include "sound/tnbdivide/tnbdivide.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, sound::tnbdivide::run); }
