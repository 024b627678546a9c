/*
 * Fills a BookSnapshot from the book's files and repeats the reading until the version mark held
 * still around it. ReadBookFiles takes the index first, because each slot's data disk, record
 * number and title come from there. ReadBookSnapshot runs it inside ReadWholeVersion on a private
 * copy, which replaces the caller's snapshot only after success.
 */
#include "web/book_snapshot.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "book/book_files.h"
#include "book/book_version.h"
#include "common/program_state.h"
#include "exchange/import_book.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"

namespace {

constexpr int SnapshotTries = 5;
constexpr auto RetryPause = std::chrono::milliseconds(30);

// A whole file's bytes, empty when it is not there.
std::string FileBytes(const std::string& dosName) {
  // A failed read may leave part of the file behind, so the bytes are dropped.
  std::string bytes;
  if (dos::ReadFileBytes(dosName, bytes) != doserr::None) bytes.clear();
  return bytes;
}

// The record at a slot's storage place, read as the recipe store reads it:
// a record beyond the file's end, or a number outside its room, is cleared.
RecipeRecord RecordAt(const std::string& file, int recordNumber) {
  // Checked before the subtraction below, which would wrap for a number under 1. Record 3 starts
  // at 2 * RecipeRecordSize.
  if (recordNumber < 1 || recordNumber > DataFileRecords) return RecipeRecord{};
  const size_t offset = static_cast<size_t>(recordNumber - 1) * RecipeRecordSize;
  std::vector<uint8_t> bytes(RecipeRecordSize, 0);
  int count = 0;
  if (offset < file.size()) {
    // A record cut off by the file's end keeps its real bytes, zeros follow, and count tells the
    // decoder how many were read.
    count = static_cast<int>(std::min<size_t>(RecipeRecordSize, file.size() - offset));
    std::copy_n(file.data() + offset, count, bytes.data());
  }
  return DecodeReadRecord(bytes.data(), count);
}

void ReadNotes(BookSnapshot& book, int slot) {
  std::vector<std::string> lines;
  const std::string name = Program.ProgramPath + NotesFileName(slot);
  if (!dos::TextFileExists(name) || dos::ReadTextLines(name, lines) != doserr::None || lines.empty()) return;
  // Notes that name another title are left out, and the slot's notes stay empty.
  if (!NotesNameRecipe(lines[0], book.index.Slots[slot - 1].Title)) return;
  book.notes[slot - 1].assign(lines.begin() + 1, lines.end());
}

}  // namespace

bool NotesNameRecipe(const std::string& firstLine, const std::string& title) {
  // The comma closes the title, so notes for "Soup Deluxe" do not match the recipe "Soup".
  const std::string head = "Notes for " + title + ",";
  return firstLine.compare(0, head.size(), head) == 0;
}

bool ReadBookFiles(BookSnapshot& out, std::string& error) {
  if (int err = ReadRecipeIndexFile(out.index); err != doserr::None) {
    error = "cannot read " + IndexFilePath() + " (DOS error " + std::to_string(err) + ")";
    return false;
  }
  std::string data[3];
  // Tells a file already read but empty or missing from one not read yet, so each data file is
  // read at most once per pass.
  bool dataRead[3] = {false, false, false};
  for (int n = 1; n <= RecipeSlots; ++n) {
    const RecipeIndexEntry& entry = out.index.Slots[n - 1];
    // Cleared before the NONAME test, since a repeated pass fills the same snapshot again.
    out.records[n - 1] = RecipeRecord{};
    out.notes[n - 1].clear();
    if (entry.Title == "NONAME") continue;
    const int disk = DataDiskNumber(entry.DataDisk);
    if (!dataRead[disk - 1]) {
      data[disk - 1] = FileBytes(DataFilePath(disk));
      dataRead[disk - 1] = true;
    }
    out.records[n - 1] = RecordAt(data[disk - 1], entry.RecordNumber);
    ReadNotes(out, n);
  }
  const std::string plan = FileBytes(PlanFilePath());
  // The decoder gets a bare pointer without a length, so a file shorter than one record has to
  // count as no plan.
  out.hasPlan = plan.size() >= static_cast<size_t>(MealPlanRecordSize);
  if (out.hasPlan) out.plan = DecodeMealPlanRecord(reinterpret_cast<const uint8_t*>(plan.data()));
  const std::string glossary = FileBytes(GlossaryFilePath());
  out.hasGlossary = glossary.size() >= static_cast<size_t>(GlossaryRecordSize);
  if (out.hasGlossary) out.glossary = DecodeGlossaryRecord(reinterpret_cast<const uint8_t*>(glossary.data()));
  return true;
}

bool ReadBookSnapshot(BookSnapshot& out, std::string& error) {
  auto book = std::make_unique<BookSnapshot>();
  const auto mark = bookversion::ReadWholeVersion(Program.ProgramPath, {SnapshotTries, RetryPause, false, {}},
                                                  [&] { return ReadBookFiles(*book, error); });
  if (!mark) {
    // Only a failed reading fills error. The caller passes it in empty, or this message is lost.
    if (error.empty()) error = "the book was being saved at every reading";
    return false;
  }
  book->tag = mark->tag;
  out = std::move(*book);
  return true;
}
