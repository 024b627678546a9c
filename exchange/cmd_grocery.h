// calvorna grocery: the grocery list of a range of days of the saved meal
// plan, made as CREATE NEW LIST makes it, for a phone or a printer.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

int RunGrocery(const std::vector<std::string>& args, CommandIo& io);
