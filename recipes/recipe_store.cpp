/*
 * Holds the recipe book in memory and moves it to and from the index file and the data files. The
 * index comes first: a slot's entry names the data disk and record number through which its recipe
 * is found. Loading copies the entry and the record into the current fields of RecipeStore, so a
 * change to the entry must also go into the index slot it was copied from. Saving encodes the
 * whole index and the current record as patches to a BookSave, which bookjournal::Commit writes.
 * The functions that prompt or draw rest on quieter ones that only return a DOS error.
 */
#include "recipes/recipe_store.h"

#include <vector>

#include "book/book_journal.h"
#include "book/book_lock.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/message_box.h"
#include "screen/module_repaint.h"

RecipeStoreState RecipeStore;
RecipeStoreHooks RecipeStoreHook;

void ResetRecipeStoreHooks() { RecipeStoreHook = RecipeStoreHooks{}; }

// A default entry points at disk 1, record 1, so without the loop all 99 slots would share one
// record.
void ResetRecipeStore() {
  RecipeStore = RecipeStoreState{};
  for (int n = 1; n <= RecipeSlots; ++n) {
    RecipeStore.Index.Slots[n - 1].DataDisk = static_cast<int16_t>(PlacementDisk(n));
    RecipeStore.Index.Slots[n - 1].RecordNumber = static_cast<int16_t>(PlacementRecord(n));
  }
}

// Slots fill the data files in order, 240 to a file, both counted from 1. Slot 99 gives 98 / 240 +
// 1 = 1, so in a fresh book every slot lies on disk 1.
int PlacementDisk(int slot) { return (slot - 1) / DataFileRecords + 1; }

// While all slots lie on disk 1, the record number equals the slot: slot 99 gives 98 % 240 + 1 =
// 99.
int PlacementRecord(int slot) { return (slot - 1) % DataFileRecords + 1; }

// Only the title counts here, while IsEmptySlot looks at the category too: a slot with a category
// but the title NONAME is passed over. The search runs from the top, so unused slots below the hit
// do not matter.
int FindHighestUsedSlot(const RecipeIndexRecord& index) {
  for (int n = RecipeSlots; n >= 1; --n)
    if (index.Slots[n - 1].Title != "NONAME") return n;
  return 0;
}

namespace {

bool RecordNumberInRoom(int recordNumber) { return recordNumber >= 1 && recordNumber <= DataFileRecords; }

}  // namespace

std::string UnreadableIndex(int error) {
  const std::string name = IndexFilePath();
  dos::RecordFile file;
  int32_t bytes = -1;
  // Opened with a record size of 1, so that the size in records is the size in bytes. When the
  // open fails, bytes stays -1 and the length message is not used.
  if (dos::OpenExisting(file, name, 1, false) == doserr::None) {
    bytes = dos::FileSizeRecords(file);
    dos::Close(file);
  }
  // An index takes 2 + 99 x 49 = 4853 bytes, so a file of 4000 bytes that fails with a read error
  // is reported by its length.
  if (error == doserr::DiskRead && bytes >= 0 && bytes < RecipeIndexRecordSize)
    return name + ": " + std::to_string(bytes) + " bytes, a recipe index holds " +
           std::to_string(RecipeIndexRecordSize);
  return name + ": cannot be read (DOS error " + std::to_string(error) + ")";
}

// --- Reading ---

void LoadRecipeIndex() {
  if (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) WaitForProgramDisk();
  if (int error = LoadRecipeIndexFile(); error != doserr::None) RunTimeError(error, UnreadableIndex(error));
}

int LoadRecipeIndexFile() {
  if (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) return doserr::FileNotFound;
  // The hook runs before the read, so it has run even when the index then proves unreadable.
  if (RecipeStoreHook.ReadWithIndex) RecipeStoreHook.ReadWithIndex();
  const int error = ReadRecipeIndexFile(RecipeStore.Index);
  if (error == doserr::None) RecipeStore.HighestUsedSlot = FindHighestUsedSlot(RecipeStore.Index);
  return error;
}

int ReadRecipeIndexFile(RecipeIndexRecord& index) {
  dos::RecordFile file;
  std::vector<uint8_t> bytes(RecipeIndexRecordSize);
  int error = dos::OpenExisting(file, IndexFilePath(), RecipeIndexRecordSize, false);
  if (error == doserr::None) error = dos::ReadRecord(file, bytes.data());
  if (error == doserr::None) error = dos::Close(file);
  // Decoded only after open, read and close have all succeeded, so a failure leaves the caller's
  // index untouched.
  if (error == doserr::None) index = DecodeRecipeIndexRecord(bytes.data());
  return error;
}

namespace {

// A field that the file ends inside or before reads as cleared, so a short
// file never yields a string of filler bytes.
RecipeRecord KeepCompleteFields(RecipeRecord record, int count) {
  for (int k = 0; k < IngredientLines; ++k)
    if (IngredientLineSize * (k + 1) > count) record.Ingredients[k] = IngredientLine{};
  // Instructions start after the 700 bytes of ingredients. With count 750 all ingredients stay,
  // but the first instruction would end at 778 and is cleared.
  for (int k = 0; k < InstructionLines; ++k)
    if (700 + 78 * (k + 1) > count) record.Instructions[k].clear();
  return record;
}

}  // namespace

int ReadRecipeRecordFile(int dataDisk, int recordNumber, RecipeRecord& out) {
  out = RecipeRecord{};
  dos::RecordFile file;
  if (int error = dos::OpenExisting(file, DataFilePath(dataDisk), RecipeRecordSize, false); error != doserr::None)
    return error;
  std::vector<uint8_t> bytes(RecipeRecordSize, 0);
  int count = 0;
  // Seek counts from 0, record numbers from 1. After a failed seek count is still 0, which clears
  // every line below.
  if (RecordNumberInRoom(recordNumber) && dos::Seek(file, recordNumber - 1) == doserr::None)
    dos::ReadBlock(file, bytes.data(), RecipeRecordSize, count);
  dos::Close(file);
  // For a number outside the room, out stays cleared and the result is still None, since the file
  // itself could be opened.
  if (RecordNumberInRoom(recordNumber)) out = DecodeReadRecord(bytes.data(), count);
  return doserr::None;
}

RecipeRecord ReadRecipeRecord(int dataDisk, int recordNumber) {
  RecipeRecord record;
  ReadRecipeRecordFile(dataDisk, recordNumber, record);
  return record;
}

RecipeRecord DecodeReadRecord(const uint8_t* bytes, int count) {
  return KeepCompleteFields(DecodeRecipeRecord(bytes), count);
}

namespace {

// Does not check the slot: LoadRecipe tests the range first, and OpenFirstEmptySlot picks one from
// 1 to 99.
void MakeCurrent(int slot) {
  RecipeStore.CurrentSlot = slot;
  RecipeStore.CurrentEntry = RecipeStore.Index.Slots[slot - 1];
}

// Needs MakeCurrent first, because the place is taken from CurrentEntry. The read error is dropped
// on the way, so a file that cannot be opened shows as a cleared recipe.
void ReadCurrentRecord() {
  const RecipeIndexEntry& entry = RecipeStore.CurrentEntry;
  WaitForDataDisk(DataDiskNumber(entry.DataDisk));
  RecipeStore.CurrentRecord = ReadRecipeRecord(entry.DataDisk, entry.RecordNumber);
}

}  // namespace

void LoadRecipe(int slot) {
  if (slot < 1 || slot > RecipeSlots) return;
  SetCursorVisible(false);
  MakeCurrent(slot);
  ReadCurrentRecord();
  RecipeStore.Saved = true;
}

void OpenFirstEmptySlot() {
  // With no empty slot the choice stays at the last one, 99.
  int chosen = RecipeSlots;
  for (int n = 1; n <= RecipeSlots; ++n) {
    if (IsEmptySlot(RecipeStore.Index.Slots[n - 1])) {
      chosen = n;
      break;
    }
  }
  MakeCurrent(chosen);
  ReadCurrentRecord();
  RepaintModuleScreen('M');
}

// --- Saving ---

namespace {

void SaveBox(int top, int bottom) { DialogBox(14, top, 67, bottom, "                  SAVE RECIPE "); }

void SaveMessage(const char* text, int pauseMs) {
  con::TextColor(color::White);
  con::GotoXY(2, 2);
  con::Write(text);
  con::ClrEol();
  Beep();
  spk::Delay(pauseMs);
}

void SaveRefused(const std::string& message) {
  MessageBoxAndWait({.left = 14, .top = 10, .right = 67, .bottom = 16,
                     .title = "                  SAVE RECIPE ",
                     .titleColor = Colors.AlertTitle,
                     .message = message,
                     .prompt = "        Press any key when ready...",
                     .clearLineEnds = true});
}

// Tells the cook that a write failed; nothing was marked saved.
void SaveFailed(const std::string& fileName) { SaveRefused("  ERROR writing " + fileName + ", recipe NOT saved"); }

}  // namespace

BookSave NewBookSave() {
  BookSave save;
  save.BookDir = Program.ProgramPath;
  return save;
}

int AddIndexToSave(BookSave& save, const RecipeIndexRecord& index) {
  std::vector<uint8_t> bytes(RecipeIndexRecordSize);
  EncodeRecipeIndexRecord(index, bytes.data());
  return bookjournal::Patch(save, IndexFilePath(), 0, bytes.data(), bytes.size());
}

int AddRecordToSave(BookSave& save, const RecipeIndexEntry& entry, const RecipeRecord& record) {
  if (!RecordNumberInRoom(entry.RecordNumber)) return doserr::SeekError;
  std::vector<uint8_t> bytes(RecipeRecordSize);
  EncodeRecipeRecord(record, bytes.data());
  // Record 3 starts at 2 x 1480 = 2960. The room check above keeps the subtraction from going
  // below zero before the cast to an unsigned type.
  const size_t at = static_cast<size_t>(entry.RecordNumber - 1) * RecipeRecordSize;
  return bookjournal::Patch(save, DataFilePath(entry.DataDisk), at, bytes.data(), bytes.size());
}

int WriteRecipeIndexFile(const RecipeIndexRecord& index) {
  BookSave save = NewBookSave();
  int error = AddIndexToSave(save, index);
  return error != doserr::None ? error : bookjournal::Commit(save);
}

int WriteRecipeRecordAt(const RecipeIndexEntry& entry, const RecipeRecord& record) {
  BookSave save = NewBookSave();
  int error = AddRecordToSave(save, entry, record);
  return error != doserr::None ? error : bookjournal::Commit(save);
}

namespace {

// True when the data file is here and cannot hold the current record. Checked
// before the index is written, so such a save leaves both files as they were.
// A data disk that is not in the drive yet is checked after its prompt.
bool RecordOutOfReach(int disk) {
  const RecipeIndexEntry& entry = RecipeStore.CurrentEntry;
  if (!RecordNumberInRoom(entry.RecordNumber)) return true;
  dos::RecordFile file;
  if (dos::OpenExisting(file, DataFilePath(disk), RecipeRecordSize, false) != doserr::None) return false;
  const int32_t records = dos::FileSizeRecords(file);
  dos::Close(file);
  // A file of 98 records cannot hold record 99, while one of 99 records can.
  return records < entry.RecordNumber;
}

}  // namespace

namespace {

// Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole name is returned.
std::string LastPart(const std::string& dosName) { return dosName.substr(dosName.rfind('\\') + 1); }

bool CommitOrSay(const BookSave& save) {
  std::string failed;
  if (bookjournal::Commit(save, &failed) == doserr::None) return true;
  SaveFailed(LastPart(failed));
  return false;
}

// The index goes to the disk after the record, in the same save when both
// disks are in; on one drive, where the data disk now stands in for the
// program disk, the record's save comes first and the index's after the
// program disk's prompt, so no disk's index names a record not written.
bool CommitRecipeSave(BookSave& save, int disk) {
  // The data disk's prompt has been answered by now, so a disk that RecordOutOfReach could not
  // look at is caught here.
  if (AddRecordToSave(save, RecipeStore.CurrentEntry, RecipeStore.CurrentRecord) != doserr::None) {
    SaveFailed(DataFileName(disk));
    return false;
  }
  // The index still being reachable shows that the data disk did not take the program disk's
  // place.
  if (RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) return CommitOrSay(save);
  BookSave record = NewBookSave(), index = NewBookSave();
  // The program disk is out of the drive, so the record's save must be based on the data path.
  record.BookDir = Program.DataPath;
  // Sorts the prepared changes by file name: the index patch goes to its own save, everything else
  // to the record's.
  for (BookFileChange& c : save.Changes) (c.DosName == IndexFilePath() ? index : record).Changes.push_back(c);
  if (!CommitOrSay(record)) return false;
  WaitForProgramDisk();
  RepaintModuleScreen('M');
  return CommitOrSay(index);
}

}  // namespace

// Nothing reaches the disk before the last pause has ended: a save cut short
// by a signal or a closed terminal leaves the book as it was.
bool SaveRecipe() {
  FlushKeys();
  if (BookLock.readOnly) {  // nobody can write there: nothing is tried
    SaveRefused("  This book is read-only, recipe NOT saved");
    return false;
  }
  if (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) {
    WaitForProgramDisk();
    RepaintModuleScreen('M');
  }
  int disk = DataDiskNumber(RecipeStore.CurrentEntry.DataDisk);
  // Comes before the boxes and pauses, so a hopeless save is refused at once.
  if (RecordOutOfReach(disk)) {
    SaveFailed(DataFileName(disk));
    return false;
  }
  SaveBox(5, 11);
  SaveMessage("         Saving  INDEXES to disk...", 1000);
  BookSave save = NewBookSave();
  // Takes the entries from Index, not from CurrentEntry. The patch is prepared while the program
  // disk is in, before the prompt below can have it swapped.
  if (AddIndexToSave(save, RecipeStore.Index) != doserr::None) {
    SaveFailed("RECIPE.INX");
    return false;
  }
  if (!RecordFileExists(DataFilePath(disk), RecipeRecordSize)) {
    WaitForDataDisk(disk);
    RepaintModuleScreen('M');
    SaveBox(10, 16);
  }
  SaveMessage("        Saving RECIPE DATA to disk...", 1500);
  if (!CommitRecipeSave(save, disk)) return false;
  // Reached only after every commit has succeeded; the earlier returns leave the flag as it was.
  RecipeStore.Saved = true;
  FlushKeys();
  return true;
}
