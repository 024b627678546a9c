// A recipe book on a TempDir mounted as drive C:, in colour: RECIPE.INX,
// RECIPE1.DAT and GLOSSARY.DAT built with the record codecs (slot n at record
// n), what reached the disk read back, and the keys a cook types, each well
// after the one before so that the flushes of dialogs and the pauses of
// messages never swallow them. A test sets host.onKey to put a file back
// while the program waits at a disk prompt.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "common/program_state.h"
#include "support/book_files.h"
#include "support/drives.h"
#include "support/key_names.h"
#include "support/rig.h"

class RecipeBookTest : public HeadlessTest {
 protected:
  RecipeBookTest();

  // The book in memory: `index`, `records` and `glossary`, written by
  // WriteBook or WriteFiles.
  // Slot n with a title, a category, a serving size and ingredient names
  // (lines 1 onwards, each with quantity 1 and no unit).
  RecipeRecord& AddRecipe(int slot, const std::string& title, const std::string& category,
                          std::initializer_list<std::string> names = {}, const std::string& serves = "4");
  // Slot n with one ingredient line "2 1/2 CUP FLOUR n" and "MIX WELL".
  RecipeRecord& AddFlourRecipe(int slot, const std::string& title, const std::string& category = "MAIN",
                               const std::string& serves = "4");
  void FillBook();  // every slot a flour recipe "RECIPE n"
  // The index and the data file, then the index loaded as the recipe book does.
  void WriteBook();
  // The index, the data file and the glossary; nothing loaded.
  void WriteFiles();

  // Files laid out by hand.
  static RecipeIndexEntry Used(const std::string& title, int disk, int record);
  static std::string IndexBytes(const RecipeIndexRecord& index);
  void WriteIndex(const RecipeIndexRecord& index, const std::string& tail = "");
  // Record r of a data file carries "DISK d RECORD r" as its first instruction.
  static std::string Marked(int disk, int record);
  static std::string DataBytes(int disk, int records);
  void WriteDataFile(int disk, int records);
  // The index and a RECIPE1.DAT of 99 marked records.
  void WriteMarkedBook(const RecipeIndexRecord& index);
  std::string File(const std::string& name) const { return dir.Read(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
  void Remove(const std::string& name) const { std::filesystem::remove(dir.path() / name); }

  // What reached the disk.
  RecipeIndexRecord IndexOnDisk() const;
  RecipeRecord RecordOnDisk(int recordNumber) const;

  // Keys, each keyGapMs after the one before.
  void Press(std::initializer_list<KeyCode> keys);
  void Press(KeyCode k) { Press({k}); }
  void Type(const std::string& text);
  int keyGapMs = 5000;

  // The recipe book as the active module, with its repaints recorded in
  // `repaints` instead of drawn.
  void RecordRepaints();
  // Opens the recipe manager and runs the keys; true when it returned.
  bool RunBook();
  // A fresh start for the next case of a table: keys, screen, the host's
  // hooks and every module's state; the files stay as they are.
  void Restart();
  // The highlighted item of the options panel, 0 when none.
  int BarItem() const;

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  RecipeIndexRecord index;
  std::vector<RecipeRecord> records;
  GlossaryRecord glossary;
  std::vector<char> repaints;
};
