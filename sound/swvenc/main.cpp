/*
 * Hands the command line and `run` to `runProgram`, whose result becomes the exit status.
 */
#include "sound/swvenc/swvenc.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, sound::swvenc::run); }
