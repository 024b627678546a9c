// The in-memory recipe book: the loaded index and the one open recipe, with
// the operations that read and write RECIPE.INX and the data files.
//
// Storage place of a slot: its data disk selects the data file (book_files.h);
// record number r is record r - 1 of that file.
//
// Damaged or odd places, read so that nothing good is spoiled:
// - A slot number outside 1 to 99 names no recipe: LoadRecipe ignores it.
// - A record number outside 1 to 240 (a data file's room) names no record:
//   it reads as a cleared recipe and saving it is refused with a message.
// - A data file shorter than the record asked for: the lines that are wholly
//   in the file are kept; a line the file ends in, and every later one, reads
//   cleared (a record wholly beyond the end is a cleared recipe).
// - A failed write of the index or of a record is reported to the cook,
//   leaves the recipe marked unsaved and the book as it was: a save of the
//   index and the record is one save of the book (book/book_journal.h).
#pragma once
#include <functional>
#include <string>

#include "book/book_journal.h"
#include "recipes/records.h"

constexpr int DataFileRecords = 240;

struct RecipeStoreState {
  RecipeIndexRecord Index;  // as last read from RECIPE.INX, changed in memory
  int CurrentSlot = 1;      // 1..99
  RecipeIndexEntry CurrentEntry;  // copy of the current slot's entry
  RecipeRecord CurrentRecord;
  int HighestUsedSlot = 0;  // highest slot whose title is not "NONAME"; 0 for none
  // The recipe screen's saved flag: false while the open recipe has unsaved
  // changes. Kept here because loading and saving set it.
  bool Saved = true;
};
extern RecipeStoreState RecipeStore;
void ResetRecipeStore();

// Placement of slot n in a freshly laid-out book.
int PlacementDisk(int slot);
int PlacementRecord(int slot);
int FindHighestUsedSlot(const RecipeIndexRecord& index);

// What is read together with the index, by modules that the book does not
// know: the meal planner has its plan read here (ReadMealPlanWithIndex).
struct RecipeStoreHooks {
  std::function<void()> ReadWithIndex;
};
extern RecipeStoreHooks RecipeStoreHook;
void ResetRecipeStoreHooks();  // nothing read with the index

// Prompts for the program disk until RECIPE.INX is there, runs
// RecipeStoreHook.ReadWithIndex, then reads RECIPE.INX. A present index that
// cannot be read stops the program.
void LoadRecipeIndex();
// The same without the prompt and without the stop: FileNotFound, with
// nothing run or read, when RECIPE.INX is not there; otherwise the hook runs
// and the index is read into the store, and the DOS error of that read is
// returned (0 when it was read).
int LoadRecipeIndexFile();
// What the cook is told, besides the error number, of an index that cannot
// be read.
std::string UnreadableIndex(int error);
// Reads one record of a data disk's file, with the readings above; used by
// loading and by the readers of planned recipes. A file that cannot be
// opened gives the DOS error and a cleared record; ReadRecipeRecord gives
// only the record.
int ReadRecipeRecordFile(int dataDisk, int recordNumber, RecipeRecord& out);
RecipeRecord ReadRecipeRecord(int dataDisk, int recordNumber);
// Decodes a record of which only the first `count` bytes came from the file
// (the rest of `bytes` zero), with the short-file reading above. Every reader
// of data files goes through it, so a search never finds an ingredient that
// the opened recipe would not show.
RecipeRecord DecodeReadRecord(const uint8_t* bytes, int count);
// The file halves of loading and saving, without prompts or boxes, for the
// commands that work on the book without a screen. Each returns a DOS error
// (0 when done); the files must be present.
int ReadRecipeIndexFile(RecipeIndexRecord& index);
// A save of the book in Program.ProgramPath, and the index and records put
// into it (nothing is written before bookjournal::Commit). A record number
// outside the data file's room is refused (25), one past the file's end is a
// failed write (101).
BookSave NewBookSave();
int AddIndexToSave(BookSave& save, const RecipeIndexRecord& index);
int AddRecordToSave(BookSave& save, const RecipeIndexEntry& entry, const RecipeRecord& record);
// Each a save of its own, of the index or of one record.
int WriteRecipeIndexFile(const RecipeIndexRecord& index);
int WriteRecipeRecordAt(const RecipeIndexEntry& entry, const RecipeRecord& record);
void LoadRecipe(int slot);
void OpenFirstEmptySlot();
// Writes the whole index and the current record as one save of the book.
// True when both reached the disk; the saved flag is set only then.
bool SaveRecipe();
