// Every kind of save, killed with SIGKILL between any two of its steps: each
// file is afterwards its old content or its new one, whole, and what DOS sees
// at the next start is only the book's own files.
//
// The file layer cuts every write into small pieces and calls a probe before
// each step; a child process raises SIGKILL on itself at step n, for every n
// the save has, so no interleaving is left to chance.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "notepad/notepad_files.h"
#include "notepad/notepad_state.h"
#include "planner/meal_plan.h"
#include "planner/plan_saving.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "setup/setup.h"
#include "setup/setup_install.h"
#include "common/program_state.h"
#include "support/book_files.h"
#include "support/drives.h"
#include "support/rig.h"

namespace {

using Files = std::map<std::string, std::string>;  // host path below the drive -> bytes; absent: no file

struct SaveKind {
  const char* name;
  Files before;                  // the files as the save finds them
  std::vector<std::string> watched;  // the files the save may change
  std::function<void()> prepare;  // module state as the cook left it before saving
  std::function<void()> save;
};

// The probe's count, and the step at which the child kills itself.
int StepsSeen = 0;
int KillAt = 0;
void CountStep(const char*, const char*) {
  if (++StepsSeen == KillAt) raise(SIGKILL);
}

class KillDuringSaveTest : public HeadlessTest {
 protected:
  ~KillDuringSaveTest() override { dos::ReplaceSteps = dos::ReplaceProbe{}; }

  void LayOut(const TempDir& dir, const Files& files) {
    for (const auto& [name, bytes] : files) dir.Write(name, bytes);
  }

  // Runs the save on a fresh copy of the old files; KillAt 0 lets it finish.
  void SaveOn(const TempDir& dir, const SaveKind& kind) {
    LayOut(dir, kind.before);
    MountedDrives drives({{'C', &dir}});
    kind.prepare();
    StepsSeen = 0;
    dos::ReplaceSteps.beforeStep = CountStep;
    dos::ReplaceSteps.chunkBytes = 64;
    Run(kind.save);
    dos::ReplaceSteps = dos::ReplaceProbe{};
  }

  Files Read(const TempDir& dir, const std::vector<std::string>& names) {
    Files out;
    for (const std::string& name : names)
      if (std::filesystem::exists(dir.path() / name)) out[name] = dir.Read(name);
    return out;
  }

  // What DOS lists in every directory of the drive, as the next start sees it.
  std::set<std::string> DosView(const TempDir& dir) {
    MountedDrives drives({{'C', &dir}});
    std::set<std::string> names;
    for (const char* mask : {"C:\\*.*", "C:\\DEST\\*.*", "C:\\SRC\\*.*"}) {
      dos::SearchRec rec;
      for (int rc = dos::FindFirst(mask, 0, rec); rc == doserr::None; rc = dos::FindNext(rec))
        names.insert(std::string(mask).substr(0, std::string(mask).size() - 3) + rec.name);
    }
    return names;
  }

  // What the next start does with the temporary files of a killed run,
  // then how many are still there.
  int LeftOverTemporaries(const TempDir& dir) {
    {
      MountedDrives drives({{'C', &dir}});
      for (const char* folder : {"C:\\", "C:\\DEST", "C:\\SRC"}) dos::RemoveStaleTempFiles(folder);
    }
    int left = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind(".cvn-", 0) == 0) ++left;
    return left;
  }

  // Kills the save at every step it has and checks what is left; returns
  // the number of kill points tried.
  int KillEverywhere(const SaveKind& kind) {
    TempDir finished;
    KillAt = 0;
    SaveOn(finished, kind);
    const int steps = StepsSeen;
    const Files after = Read(finished, kind.watched);
    Files oldWatched;
    for (const std::string& name : kind.watched)
      if (kind.before.count(name)) oldWatched[name] = kind.before.at(name);
    EXPECT_NE(after, oldWatched) << kind.name << ": the save changed nothing, so the test would prove nothing";
    const std::set<std::string> allowed = [&] {
      std::set<std::string> both = DosView(finished);
      TempDir untouched;
      LayOut(untouched, kind.before);
      for (const std::string& n : DosView(untouched)) both.insert(n);
      return both;
    }();

    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(std::string(kind.name) + ", killed before step " + std::to_string(n));
      TempDir dir;
      const pid_t child = fork();
      if (child == 0) {
        KillAt = n;
        SaveOn(dir, kind);
        _exit(0);  // never reached for n <= steps
      }
      int status = 0;
      EXPECT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      const Files left = Read(dir, kind.watched);
      for (const std::string& name : kind.watched) {
        const bool hadOld = oldWatched.count(name), hasNew = after.count(name), isThere = left.count(name);
        if (!isThere) {
          EXPECT_FALSE(hadOld) << name << " vanished";
          continue;
        }
        const std::string& bytes = left.at(name);
        const bool isOld = hadOld && bytes == oldWatched.at(name);
        const bool isNew = hasNew && bytes == after.at(name);
        EXPECT_TRUE(isOld || isNew) << name << " is a mixture of " << bytes.size() << " bytes";
      }
      for (const std::string& seen : DosView(dir)) EXPECT_TRUE(allowed.count(seen)) << seen << " is visible to DOS";
      EXPECT_EQ(LeftOverTemporaries(dir), 0) << "the next start leaves a temporary file behind";
    }
    std::cout << kind.name << ": " << steps << " kill points\n";
    RecordProperty(std::string(kind.name) + "_kill_points", steps);
    return steps;
  }
};

RecipeRecord Dish(const std::string& name, int lines) {
  RecipeRecord r;
  for (int k = 0; k < lines; ++k) {
    r.Ingredients[k].Quantity = std::to_string(k + 1);
    r.Ingredients[k].Name = name + " PART " + std::to_string(k);
    r.Ingredients[k].Unit = 3;
  }
  for (int k = 0; k < InstructionLines; ++k) r.Instructions[k] = name + " STEP " + std::to_string(k);
  return r;
}

TEST_F(KillDuringSaveTest, RecipeSave) {
  RecipeIndexRecord index;
  index.Slots[0] = {"DESSERT", "APPLE CRISP", 1, "6", 1};
  index.Slots[1] = {"BREAD", "BANANA BREAD", 1, "8", 2};
  const std::vector<RecipeRecord> records = {Dish("APPLE", 8), Dish("BANANA", 6), Dish("CORN", 4)};
  SaveKind kind{"recipe",
                {{"RECIPE.INX", IndexFileBytes(index)}, {"RECIPE1.DAT", DataFileBytes(records)}},
                {"RECIPE.INX", "RECIPE1.DAT"},
                [index, records] {
                  Program.ProgramPath = Program.DataPath = "C:\\";
                  ResetRecipeStore();
                  RecipeStore.Index = index;
                  LoadRecipe(2);
                  RecipeStore.CurrentEntry.Title = "RENAMED BREAD";
                  RecipeStore.CurrentEntry.ServingSize = "12";
                  RecipeStore.Index.Slots[1] = RecipeStore.CurrentEntry;
                  RecipeStore.CurrentRecord.Instructions[0] = "BAKE A LITTLE LONGER";
                  RecipeStore.Saved = false;
                },
                [] { EXPECT_TRUE(SaveRecipe()); }};
  EXPECT_GT(KillEverywhere(kind), 20);
}

TEST_F(KillDuringSaveTest, MealPlanSave) {
  MealPlanRecord plan;
  ResetMealPlan(plan);
  plan.MonthCode = 12;
  plan.CurrentDay = 5;
  plan.Entries[4][0] = {1, 2};
  SaveKind kind{"meal plan",
                {{"MENU.DAT", PlanFileBytes(plan)}},
                {"MENU.DAT"},
                [plan] {
                  Program.ProgramPath = Program.DataPath = "C:\\";
                  ResetPlannerState();
                  Planner.Plan = plan;
                  for (int m = 0; m < EntriesPerDay; ++m) Planner.Plan.Entries[9][m] = {static_cast<int16_t>(m + 1), 3};
                  Planner.PlanSaved = false;
                },
                [] { EXPECT_TRUE(SaveMealPlan()); }};
  EXPECT_GT(KillEverywhere(kind), 5);
}

TEST_F(KillDuringSaveTest, NotepadSave) {
  std::string old;
  for (int k = 0; k < 40; ++k) old += "An old line of the shopping notes, number " + std::to_string(k) + "\r\n";
  SaveKind kind{"notepad file",
                {{"NOTES.TXT", old}},
                {"NOTES.TXT"},
                [] {
                  Program.NotepadFileName = "C:\\NOTES.TXT";
                  Notepad = NotepadState{};
                  Notepad.Text.Lines.assign(800, "");
                  Notepad.Text.LineCount = 120;
                  for (int k = 0; k < 120; ++k) Notepad.Text.Lines[k] = "A new line of notes, rewritten " + std::to_string(k);
                },
                [] { EXPECT_EQ(WriteText(), 'S'); }};
  EXPECT_GT(KillEverywhere(kind), 20);
}

TEST_F(KillDuringSaveTest, SetupCopy) {
  std::string binary;
  for (int k = 0; k < 3000; ++k) binary.push_back(static_cast<char>(k * 7));
  std::string text;
  for (int k = 0; k < 30; ++k) text += "Help line " + std::to_string(k) + "\r\n";
  SaveKind kind{"setup copy",
                {{"SRC/RECIPE2.DAT", binary}, {"SRC/KEYBRD4.HLP", text}, {"DEST/KEEP.TXT", "x"}},
                {"DEST/RECIPE2.DAT", "DEST/KEYBRD4.HLP"},
                [] {},
                [] {
                  int error = 0;
                  EXPECT_FALSE(CopyBinaryFile("C:\\SRC\\RECIPE2.DAT", "C:\\DEST\\RECIPE2.DAT", error));
                  EXPECT_FALSE(CopyTextFile("C:\\SRC\\KEYBRD4.HLP", "C:\\DEST\\KEYBRD4.HLP", error));
                }};
  EXPECT_GT(KillEverywhere(kind), 10);
}

}  // namespace
