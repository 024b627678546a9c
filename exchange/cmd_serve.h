// calvorna serve: starts calvorna-serve, the book's web pages, in this
// process's place. It is a program of its own so that the HTTP library and
// what it links stay out of the full-screen program.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

int RunServe(const std::vector<std::string>& args, CommandIo& io);

// Where calvorna-serve is: beside the running program (a build tree), else
// in the helper directory given relative to the program's own; empty when
// neither holds it.
std::string ServeProgramPath(const std::string& selfExe, const std::string& libexecFromBin);
