// CVNSETUP: the installer. It chooses a drive layout, a printer and an
// install directory, writes CALVORNA.CFG on the program disk and, for a hard
// disk, copies the program and data files into the install directory.
#pragma once
#include <string>

// Runs the whole installer on the installed host; returns the exit code: 0,
// or 1 when it was aborted due to errors (another program having the book
// open among them).
int RunSetup();
// The final screen's messages, blank-trimmed, one a line: what a terminal
// face prints once the screen is gone.
std::string SetupFinalReport();
