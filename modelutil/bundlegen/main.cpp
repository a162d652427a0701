/*
 * Passes the command line to bundlegen::run() and returns the resulting exit status.
 */
#include "modelutil/bundlegen/driver.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, bundlegen::run); }
