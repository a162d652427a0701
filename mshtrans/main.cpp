/*
 * Hands the command line to run and returns the wrapper's result as exit code.
 */
#include "mshtrans/driver.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, mshtrans::run); }
