/*
 * Hands the command line to the linker through the platform's program wrapper.
 */
#include "mshbind/driver.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, mshbind::run); }
