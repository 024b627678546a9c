// calvorna-exchange: the commands that run without a terminal (list,
// grocery, export, import, serve, help), in a program of their own so that
// the libraries they read and fetch with stay out of the full-screen one.
// `calvorna COMMAND` runs it in its own place with the same arguments.
#include "exchange/commands.h"

int main(int argc, char** argv) { return RunCommandLine(argc, argv); }
