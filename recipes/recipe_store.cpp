#include "recipes/recipe_store.h"

#include <vector>

#include "book/book_lock.h"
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
#include "screen/record_file_exists.h"

RecipeStoreState RecipeStore;
RecipeStoreHooks RecipeStoreHook;

void ResetRecipeStoreHooks() { RecipeStoreHook = RecipeStoreHooks{}; }

void ResetRecipeStore() {
  RecipeStore = RecipeStoreState{};
  for (int n = 1; n <= RecipeSlots; ++n) {
    RecipeStore.Index.Slots[n - 1].DataDisk = static_cast<int16_t>(PlacementDisk(n));
    RecipeStore.Index.Slots[n - 1].RecordNumber = static_cast<int16_t>(PlacementRecord(n));
  }
}

int PlacementDisk(int slot) { return (slot - 1) / DataFileRecords + 1; }

int PlacementRecord(int slot) { return (slot - 1) % DataFileRecords + 1; }

int FindHighestUsedSlot(const RecipeIndexRecord& index) {
  for (int n = RecipeSlots; n >= 1; --n)
    if (index.Slots[n - 1].Title != "NONAME") return n;
  return 0;
}

namespace {

bool RecordNumberInRoom(int recordNumber) { return recordNumber >= 1 && recordNumber <= DataFileRecords; }

// What the cook is told, besides the error number, when the index stops the program.
std::string UnreadableIndex(const std::string& name, int error) {
  dos::RecordFile file;
  int32_t bytes = -1;
  if (dos::OpenExisting(file, name, 1, false) == doserr::None) {
    bytes = dos::FileSizeRecords(file);
    dos::Close(file);
  }
  if (error == doserr::DiskRead && bytes >= 0 && bytes < RecipeIndexRecordSize)
    return name + ": " + std::to_string(bytes) + " bytes, a recipe index holds " +
           std::to_string(RecipeIndexRecordSize);
  return name + ": cannot be read (DOS error " + std::to_string(error) + ")";
}

}  // namespace

// --- Reading ---

void LoadRecipeIndex() {
  std::string name = IndexFilePath();
  if (!RecordFileExists(name, RecipeIndexRecordSize)) WaitForProgramDisk();
  if (RecipeStoreHook.ReadWithIndex) RecipeStoreHook.ReadWithIndex();
  int error = ReadRecipeIndexFile(RecipeStore.Index);
  if (error != doserr::None) RunTimeError(error, UnreadableIndex(name, error));
  RecipeStore.HighestUsedSlot = FindHighestUsedSlot(RecipeStore.Index);
}

int ReadRecipeIndexFile(RecipeIndexRecord& index) {
  dos::RecordFile file;
  std::vector<uint8_t> bytes(RecipeIndexRecordSize);
  int error = dos::OpenExisting(file, IndexFilePath(), RecipeIndexRecordSize, false);
  if (error == doserr::None) error = dos::ReadRecord(file, bytes.data());
  if (error == doserr::None) error = dos::Close(file);
  if (error == doserr::None) index = DecodeRecipeIndexRecord(bytes.data());
  return error;
}

namespace {

// A field that the file ends inside or before reads as cleared, so a short
// file never yields a string of filler bytes.
RecipeRecord KeepCompleteFields(RecipeRecord record, int count) {
  for (int k = 0; k < IngredientLines; ++k)
    if (IngredientLineSize * (k + 1) > count) record.Ingredients[k] = IngredientLine{};
  for (int k = 0; k < InstructionLines; ++k)
    if (700 + 78 * (k + 1) > count) record.Instructions[k].clear();
  return record;
}

}  // namespace

RecipeRecord ReadRecipeRecord(int dataDisk, int recordNumber) {
  if (!RecordNumberInRoom(recordNumber)) return RecipeRecord{};
  dos::RecordFile file;
  if (dos::OpenExisting(file, DataFilePath(dataDisk), RecipeRecordSize, false) != doserr::None) return RecipeRecord{};
  std::vector<uint8_t> bytes(RecipeRecordSize, 0);
  int count = 0;
  if (dos::Seek(file, recordNumber - 1) == doserr::None) dos::ReadBlock(file, bytes.data(), RecipeRecordSize, count);
  dos::Close(file);
  return DecodeReadRecord(bytes.data(), count);
}

RecipeRecord DecodeReadRecord(const uint8_t* bytes, int count) {
  return KeepCompleteFields(DecodeRecipeRecord(bytes), count);
}

namespace {

void MakeCurrent(int slot) {
  RecipeStore.CurrentSlot = slot;
  RecipeStore.CurrentEntry = RecipeStore.Index.Slots[slot - 1];
}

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

// The file is rewritten whole through a temporary file and a rename, so a
// save cut short leaves the old file, never a half-written record. The
// book's files are never grown: a record at or past the end is a failed write.
int WriteOneRecord(const std::string& name, int recordSize, int record, const uint8_t* bytes) {
  std::string file;
  int error = dos::ReadFileBytes(name, file);
  if (error != doserr::None) return error;
  const size_t at = static_cast<size_t>(record) * static_cast<size_t>(recordSize);
  if (file.size() < at + static_cast<size_t>(recordSize)) return doserr::DiskWrite;
  file.replace(at, static_cast<size_t>(recordSize), reinterpret_cast<const char*>(bytes), static_cast<size_t>(recordSize));
  return dos::WriteFileBytes(name, file);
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

int WriteRecipeIndexFile(const RecipeIndexRecord& index) {
  std::vector<uint8_t> bytes(RecipeIndexRecordSize);
  EncodeRecipeIndexRecord(index, bytes.data());
  return WriteOneRecord(IndexFilePath(), RecipeIndexRecordSize, 0, bytes.data());
}

int WriteRecipeRecordAt(const RecipeIndexEntry& entry, const RecipeRecord& record) {
  if (!RecordNumberInRoom(entry.RecordNumber)) return doserr::SeekError;
  std::vector<uint8_t> bytes(RecipeRecordSize);
  EncodeRecipeRecord(record, bytes.data());
  return WriteOneRecord(DataFilePath(entry.DataDisk), RecipeRecordSize, entry.RecordNumber - 1, bytes.data());
}

namespace {

bool WriteIndex() { return WriteRecipeIndexFile(RecipeStore.Index) == doserr::None; }

bool WriteCurrentRecord() {
  return WriteRecipeRecordAt(RecipeStore.CurrentEntry, RecipeStore.CurrentRecord) == doserr::None;
}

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
  return records < entry.RecordNumber;
}

}  // namespace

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
  if (RecordOutOfReach(disk)) {
    SaveFailed(DataFileName(disk));
    return false;
  }
  SaveBox(5, 11);
  SaveMessage("         Saving  INDEXES to disk...", 1000);
  if (!WriteIndex()) {
    SaveFailed("RECIPE.INX");
    return false;
  }
  if (!RecordFileExists(DataFilePath(disk), RecipeRecordSize)) {
    WaitForDataDisk(disk);
    RepaintModuleScreen('M');
    SaveBox(10, 16);
  }
  SaveMessage("        Saving RECIPE DATA to disk...", 1500);
  if (!WriteCurrentRecord()) {
    SaveFailed(DataFileName(disk));
    return false;
  }
  RecipeStore.Saved = true;
  FlushKeys();
  return true;
}


