/*
 * Hands the command line to RunProgram and returns its status.
 */
#include "ui/start/ProgramStart.h"

int main(int argc, char **argv) { return RunProgram(argc, argv); }
