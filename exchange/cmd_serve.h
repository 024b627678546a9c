// calvorna serve: starts calvorna-serve, the book's web pages, in this
// process's place (platform/helper_program.h finds it). It is a program of
// its own so that the HTTP library and what it links stay out of the others.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

int RunServe(const std::vector<std::string>& args, CommandIo& io);
