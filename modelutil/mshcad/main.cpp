/*
 * Passes the command line to mshcad::run and returns the program's result.
 */
#include "modelutil/mshcad/driver.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, mshcad::run); }
