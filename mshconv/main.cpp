/*
 * Passes the command line and the converter's entry function to the program runner.
 */
#include "mshconv/converter.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, mshconv::run); }
