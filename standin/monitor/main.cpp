/*
 * Starts monitor::run through dos::runProgram and returns its result as the exit status.
 */
#include "standin/monitor/boardsim.h"

int main(int argc, char** argv) { return dos::runProgram(argc, argv, monitor::run); }
