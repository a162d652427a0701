/*
 * Runs the SQNCONV converter on the command line's arguments.
 */
#include "sound/sqnconv/sqnconv.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, sound::sqnconv::run); }
