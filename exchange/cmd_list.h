// calvorna list: one line per recipe of the book.
#pragma once
#include <string>
#include <vector>

#include "exchange/commands.h"

// The slots holding a recipe (title not "NONAME"), in slot order, of the
// category (empty: any) whose title holds the fragment (empty: any). Both
// are compared in upper case, as the book stores them.
std::vector<int> SelectSlots(const std::string& category, const std::string& titleFragment);

// Upper case as the entry fields type it: a to z only.
std::string UpperCased(std::string text);

int RunList(const std::vector<std::string>& args, CommandIo& io);
