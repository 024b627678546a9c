// calvorna list: one line per recipe of the book.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

// The slots holding a recipe (title not "NONAME"), in slot order, of the
// category (empty: any) whose title holds the fragment (empty: any). Both
// are UTF-8, turned into the book's upper-case code-page text first.
std::vector<int> SelectSlots(const std::string& category, const std::string& titleFragment);

int RunList(const std::vector<std::string>& args, CommandIo& io);
