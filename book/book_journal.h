// A save of the book as one change: every file the save touches (the index,
// the data files, notes files, the meal plan) changes together, or none does,
// after a kill at any moment, a full disk or a write error.
//
// How: each new file is first written whole and synced under a hidden staged
// name beside its target (".cvn-new-RECIPE.INX"), the version mark's new tag
// too. Then the journal (".calvorna-journal" in the book's directory, the one of
// RECIPE.INX) is written and renamed into place: that rename is the commit.
// Then every staged file is renamed onto its target, the mark last, and the
// journal is removed. A start that finds a journal finishes those renames; a
// start that finds staged files and no journal removes them (the save never
// committed, so the old book is whole). See book_version.h for readers.
#pragma once
#include <string>
#include <vector>

struct BookFileChange {
  std::string DosName;  // full DOS name of the file
  std::string Bytes;    // its whole new content
};

// The files one save changes, built up in memory before anything is written.
struct BookSave {
  std::string BookDir;  // DOS directory of RECIPE.INX: journal and mark live there
  std::vector<BookFileChange> Changes;
};

namespace bookjournal {

constexpr const char* JournalName = ".calvorna-journal";
constexpr const char* MarkName = ".calvorna-mark";
constexpr const char* StagedPrefix = ".cvn-new-";

// The pending content of `dosName` in the save, read from the disk the first
// time it is touched. Errors: those of reading (2 for a missing file).
int Touch(BookSave& save, const std::string& dosName, BookFileChange*& out);
// Writes `count` bytes at `offset` of the file's new content. The book's
// files are never grown: a write at or past the end is a failed write
// (DiskWrite) and changes nothing.
int Patch(BookSave& save, const std::string& dosName, size_t offset, const void* bytes, size_t count);
// The whole new content of a file that may not exist yet.
void SetWhole(BookSave& save, const std::string& dosName, std::string bytes);

// Writes the save as one. Returns a DOS error (0: the new book is on disk);
// on failure `failed` names the DOS file it came from, and the book is the
// old one (unless the journal was already committed: then the next start
// finishes it). Termination signals wait until it returns. A journal that a
// killed run left is finished first.
int Commit(const BookSave& save, std::string* failed = nullptr);

// What a start does before it reads the book it may write: finishes a save
// whose journal it finds in `bookDir`, then removes the staged files of a
// save that never committed, there and in `otherDirs` (the data directory).
// Returns true when the book was left as it is found (nothing to do).
bool Recover(const std::string& bookDir, const std::vector<std::string>& otherDirs = {});

}  // namespace bookjournal
