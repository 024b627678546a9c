/*
 * Keeps a recipe book in memory, writes it to the temporary drive C: and reads back what the
 * program saved there. A test usually fills slots, writes the files, queues its keys and then runs
 * the recipe manager, which reads those keys from the simulated host. The marked files are a
 * second way in: each of their records names its own disk and number, so a test can tell which one
 * was read. They bypass the book held in memory.
 */
#include "support/book_fixture.h"

#include <algorithm>

#include "recipes/recipe_manager.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/module_repaint.h"
#include "common/program_state.h"
#include "support/book_files.h"

// Both paths point to the root of C:, where dir is mounted, so the program finds the files the
// helpers write. Every glossary entry carries its own number in all four texts, which makes a
// wrong entry visible.
RecipeBookTest::RecipeBookTest() : records(RecipeSlots) {
  Program.ColorOn = true;
  SetColorScheme();
  Program.ProgramPath = Program.DataPath = "C:\\";
  index = EmptyIndex();
  for (int n = 1; n <= GlossaryEntries; ++n) {
    GlossaryEntry& e = glossary.Entries[n - 1];
    e.Term = "TERM " + std::to_string(n);
    e.Line1 = "FIRST LINE " + std::to_string(n);
    e.Line2 = "SECOND LINE " + std::to_string(n);
    e.Line3 = "THIRD LINE " + std::to_string(n);
  }
}

// Unlike PutRecipe this does not clear the record first: filling a slot again with fewer names
// leaves the later ingredient lines of the earlier call in place.
RecipeRecord& RecipeBookTest::AddRecipe(int slot, const std::string& title, const std::string& category,
                                        std::initializer_list<std::string> names, const std::string& serves) {
  RecipeIndexEntry& e = index.Slots[slot - 1];
  e.Title = title;
  e.Category = category;
  e.ServingSize = serves;
  RecipeRecord& r = records[slot - 1];
  int k = 0;
  for (const std::string& name : names) {
    r.Ingredients[k].Quantity = "1";
    r.Ingredients[k].Name = name;
    ++k;
  }
  return r;
}

RecipeRecord& RecipeBookTest::AddFlourRecipe(int slot, const std::string& title, const std::string& category,
                                             const std::string& serves) {
  // Unit 17 is the one shown as CUP. Slot 7 gets "2 1/2 CUP FLOUR 7".
  return PutRecipe(index, records, slot, category, title, serves,
                   {Ingredient("2", '1', '2', 17, "FLOUR " + std::to_string(slot))}, {"MIX WELL"});
}

void RecipeBookTest::FillBook() {
  for (int n = 1; n <= RecipeSlots; ++n) AddFlourRecipe(n, "RECIPE " + std::to_string(n));
}

void RecipeBookTest::WriteBook() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(records));
  // Loading comes last because it takes the index from the file just written. Later changes to the
  // member index need another WriteBook to reach the program.
  LoadRecipeIndex();
}

void RecipeBookTest::WriteFiles() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(records));
  dir.Write("GLOSSARY.DAT", GlossaryFileBytes(glossary));
}

RecipeIndexEntry RecipeBookTest::Used(const std::string& title, int disk, int record) {
  RecipeIndexEntry e;
  e.Category = "MAIN DISHES";
  e.Title = title;
  e.DataDisk = static_cast<int16_t>(disk);
  e.ServingSize = "4";
  e.RecordNumber = static_cast<int16_t>(record);
  return e;
}

std::string RecipeBookTest::IndexBytes(const RecipeIndexRecord& index) { return IndexFileBytes(index); }

// The tail follows a complete index, for files longer than the record.
void RecipeBookTest::WriteIndex(const RecipeIndexRecord& index, const std::string& tail) {
  dir.Write("RECIPE.INX", IndexBytes(index) + tail);
}

std::string RecipeBookTest::Marked(int disk, int record) {
  RecipeRecord r;
  r.Instructions[0] = "DISK " + std::to_string(disk) + " RECORD " + std::to_string(record);
  r.Ingredients[0].Name = "ITEM " + std::to_string(record);
  return DataFileBytes(std::span(&r, 1));
}

// DataBytes(2, 3) gives three records, marked DISK 2 RECORD 1 to DISK 2 RECORD 3.
std::string RecipeBookTest::DataBytes(int disk, int records) {
  std::string bytes;
  for (int r = 1; r <= records; ++r) bytes += Marked(disk, r);
  return bytes;
}

void RecipeBookTest::WriteDataFile(int disk, int records) {
  dir.Write("RECIPE" + std::to_string(disk) + ".DAT", DataBytes(disk, records));
}

// The parameter hides the member of the same name, so the book in memory is neither written nor
// changed, and nothing is loaded.
void RecipeBookTest::WriteMarkedBook(const RecipeIndexRecord& index) {
  WriteIndex(index);
  WriteDataFile(1, RecipeSlots);
}

// A file that is too short fails the test but does not stop it. The missing bytes stay zero, so
// the decoder still has a full record to read.
RecipeIndexRecord RecipeBookTest::IndexOnDisk() const {
  const std::string bytes = dir.Read("RECIPE.INX");
  EXPECT_GE(bytes.size(), static_cast<size_t>(RecipeIndexRecordSize));
  std::vector<uint8_t> buf(RecipeIndexRecordSize, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), buf.size()), buf.begin());
  return DecodeRecipeIndexRecord(buf.data());
}

RecipeRecord RecipeBookTest::RecordOnDisk(int recordNumber) const {
  const std::string bytes = dir.Read("RECIPE1.DAT");
  // Record numbers start at 1, so record 3 begins after two whole records. If the file ends before
  // the record does, the test fails and a record of zero bytes is decoded.
  const size_t at = static_cast<size_t>(recordNumber - 1) * RecipeRecordSize;
  EXPECT_GE(bytes.size(), at + RecipeRecordSize);
  std::vector<uint8_t> buf(RecipeRecordSize, 0);
  if (bytes.size() >= at + RecipeRecordSize) std::copy_n(bytes.begin() + at, RecipeRecordSize, buf.begin());
  return DecodeRecipeRecord(buf.data());
}

// The gap is read as the keys are queued, so a change to keyGapMs affects only later calls.
void RecipeBookTest::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(keyGapMs, k);
}

void RecipeBookTest::Type(const std::string& text) {
  // The cast keeps characters above 127 from turning negative where char is signed.
  for (char c : text) Press(PlainKey(static_cast<uint8_t>(c)));
}

void RecipeBookTest::RecordRepaints() {
  Program.ActiveModule = module::Recipes;
  // The callback holds this fixture's address, so it must not be called once the test object is
  // gone.
  RegisterModuleRepaint(module::Recipes, [this](char panel) { repaints.push_back(panel); });
}

bool RecipeBookTest::RunBook() {
  return Run([] { RecipeManager(); });
}

// Replacing the host also drops its onKey hook, which a test must set again. The fixture's own
// index, records, glossary, repaints and keyGapMs keep their values.
void RecipeBookTest::Restart() {
  host = HeadlessHost{};
  ResetEveryModule();
}

// Option i stands on row 4 + i from column 56, so item 3 is looked for on row 7. Colour and text
// must both match, so another panel drawn over the same place is not taken for the bar.
int RecipeBookTest::BarItem() const {
  for (int i = 1; i <= RecipeOptionCount; ++i)
    if (Bg(56, 4 + i) == (Colors.SelectBg & 7) && Text(56, 4 + i, 20) == RecipeOptions[i - 1]) return i;
  return 0;
}
