// Loading the book for a command run without a terminal: found as every
// program finds it (book/book_open.h), then the recipe index (and with it the
// meal plan) through the recipe book's own loading code.
//
// The full-screen program prompts for a missing disk until it is there; a
// command has nobody to insert one, so it loads and reads through the file
// halves, which return a missing file, and reports it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "book/book_open.h"
#include "exchange/commands.h"

// Where the open book's CALVORNA.CFG was read: the DOS directory the
// program's lock is taken on.
struct BookAccessState {
  std::string ConfigDir;  // empty: the current directory
};
extern BookAccessState BookAccess;

// Finds the book as every program does (FindBook, book/book_open.h) and
// loads RECIPE.INX and, with
// withPlan, MENU.DAT (created when missing, as the program does; only the
// grocery list needs the plan, so no other command ever writes it). Returns
// an error message, empty when the book is open.
std::string OpenBook(const BookOptions& options, const std::string& home, const std::string& workingDir,
                     bool withPlan);

// When --dir named a directory that holds an installation but the book
// opened is elsewhere (the drives put its install directory in another host
// directory, or the recorded installation was taken instead), a note that
// says so and gives the --drive that opens it; empty otherwise.
std::string MisplacedBookNote(const BookOptions& options);

// For a writer, under the book's lock: a save a killed run left is finished
// or undone, temporary files of dead runs removed, and the index (with the
// plan, when the command reads it) read again.
void RecoverBook();

// Runs a command that only reads the book on one whole version of it
// (book/book_version.h): the index is read again and the command run into a
// buffer until the version marks before and after agree; only then is its
// output passed on. A save left unfinished by a killed run is finished first
// when no writer holds the lock.
int RunOnWholeVersion(const std::string& command, const std::function<int(CommandIo&)>& run, CommandIo& io);

// What a command says of a data disk's file that is not there.
std::string DataFileMissing(int dataDisk);
// DataFileMissing when a data disk's file is not there, empty when it is.
std::string RequireDataFile(int dataDisk);

// The host path of a DOS name on a mapped drive, for messages.
std::string HostPathOf(const std::string& dosName);
