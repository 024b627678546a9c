// The ENTER FILE NAME dialog of the notepad's CREATE and RENAME, and the rules
// a typed name must meet.
#pragma once
#include <string>

// A typed name made into a file name: without a "." longer names are cut to
// 8 characters, after the first "." the extension is cut to 3; a leading ".",
// an empty name or a character outside the allowed set makes it invalid.
// A single "." at the end is dropped from a valid name.
bool CheckFileName(const std::string& typed, std::string& name);

struct FileNameAnswer {
  std::string name;
  bool cancelled = false;
};
// Asks until a valid name stands or the cook gives up; an empty answer (Esc
// too) stands for the default, which the callers then find unchanged.
FileNameAnswer EnterFileName(const std::string& defaultName);
