/*
 * Passes the command line to mshjoin::run and returns the program's result.
 */
#include "modelutil/mshjoin/driver.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, mshjoin::run); }
