// A recipe book on a TempDir mounted as drive C:; a test sets host.onKey to
// put a file back while the program waits at a disk prompt.
#pragma once
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "recipes/recipe_store.h"
#include "screen/module_repaint.h"
#include "common/program_state.h"
#include "support/drives.h"
#include "support/rig.h"

class BookTest : public HeadlessTest {
 protected:
  BookTest() {
    Program.ProgramPath = "C:\\";
    Program.DataPath = "C:\\";
    Program.ActiveModule = module::Recipes;
    ResetRecipeStore();
    ResetPlannerState();
    ModuleRepaints = ModuleRepaintState{};
    RegisterModuleRepaint(module::Recipes, [this](char panel) { repaints.push_back(panel); });
  }

  // An index of 99 empty slots laid out by the placement rule.
  static RecipeIndexRecord EmptyIndex() {
    RecipeIndexRecord index;
    for (int n = 1; n <= 99; ++n) index.Slots[n - 1].RecordNumber = static_cast<int16_t>(n);
    return index;
  }
  static RecipeIndexEntry Used(const std::string& title, int disk, int record) {
    RecipeIndexEntry e;
    e.Category = "MAIN DISHES";
    e.Title = title;
    e.DataDisk = static_cast<int16_t>(disk);
    e.ServingSize = "4";
    e.RecordNumber = static_cast<int16_t>(record);
    return e;
  }

  std::string IndexBytes(const RecipeIndexRecord& index) const {
    std::string bytes(RecipeIndexRecordSize, '\0');
    EncodeRecipeIndexRecord(index, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
  void WriteIndex(const RecipeIndexRecord& index, const std::string& tail = "") {
    dir.Write("RECIPE.INX", IndexBytes(index) + tail);
  }
  // Record r of a data file carries "DISK d RECORD r" as its first instruction.
  static std::string Marked(int disk, int record) {
    RecipeRecord r;
    r.Instructions[0] = "DISK " + std::to_string(disk) + " RECORD " + std::to_string(record);
    r.Ingredients[0].Name = "ITEM " + std::to_string(record);
    std::string bytes(RecipeRecordSize, '\0');
    EncodeRecipeRecord(r, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
  std::string DataBytes(int disk, int records) const {
    std::string bytes;
    for (int r = 1; r <= records; ++r) bytes += Marked(disk, r);
    return bytes;
  }
  void WriteDataFile(int disk, int records) {
    dir.Write("RECIPE" + std::to_string(disk) + ".DAT", DataBytes(disk, records));
  }
  void WriteBook(const RecipeIndexRecord& index) {
    WriteIndex(index);
    WriteDataFile(1, 99);
  }
  std::string File(const std::string& name) const { return dir.Read(name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.path() / name); }
  void Remove(const std::string& name) const { std::filesystem::remove(dir.path() / name); }

  TempDir dir;
  MountedDrives drives{{'C', &dir}};
  std::vector<char> repaints;
};
