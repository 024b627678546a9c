// Finding the book from a program's options, as every program that opens it
// finds it: the drives given (or the recorded installation), CALVORNA.CFG in
// the directory it starts in, and the program-wide paths that file gives.
#pragma once
#include <string>
#include <vector>

#include "platform/drive_options.h"

struct BookOptions {
  std::vector<DriveMapping> drives;  // --drive X=DIR, in the order given
  std::string dir;                   // --dir DIR: start there instead of here
};

// Takes --drive X=DIR and --dir DIR (also "--opt=value") out of args, up to
// a "--", leaving the rest. Returns an error for a malformed one, worded as
// the full-screen program words it; `out` is then unchanged.
std::string TakeBookOptions(std::vector<std::string>& args, BookOptions& out);

struct FoundBook {
  std::string configDir;  // the DOS directory CALVORNA.CFG was read in
};

// Starts in --dir (else workingDir), finds the installation as the program
// does (book/installation.h), reads CALVORNA.CFG and sets the program paths
// from it. Returns an error message, empty when the book was found; nothing
// of the book itself is read yet.
std::string FindBook(const BookOptions& options, const std::string& home, const std::string& workingDir,
                     FoundBook& found);
