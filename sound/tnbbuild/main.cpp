/*
 * Starts the bank builder by handing its run to dos::runProgram.
 */
#include "sound/tnbbuild/tnbbuild.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, sound::tnbbuild::run); }
