// calvorna export: the chosen recipes in an exchange format.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

int RunExport(const std::vector<std::string>& args, CommandIo& io);
