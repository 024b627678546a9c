// Every kind of save, killed with SIGKILL between any two of its steps: after
// the next start each file is its old content or its new one, whole, and what
// DOS sees is only the book's own files. A save of the book (a recipe made,
// edited or deleted, an import, the meal plan) leaves the book as a whole the
// old one or the new one: every index entry names a record that holds that
// recipe, and the version mark says which of the two it is.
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
#include <sstream>
#include <string>
#include <vector>

#include "book/book_copy.h"
#include "book/book_journal.h"
#include "book/book_lock.h"
#include "book/book_version.h"
#include "common/program_state.h"
#include "exchange/commands.h"
#include "exchange/import_book.h"
#include "exchange/import_recipe.h"
#include "notepad/notepad_files.h"
#include "notepad/notepad_state.h"
#include "planner/meal_plan.h"
#include "planner/plan_saving.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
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
  bool wholeBook = false;  // the watched files are one book: old or new together
  size_t chunkBytes = 64;  // the pieces writes are cut into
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
  void SaveOn(const TempDir& dir, const SaveKind& kind, bool layOut = true) {
    if (layOut) LayOut(dir, kind.before);
    MountedDrives drives({{'C', &dir}});
    kind.prepare();
    StepsSeen = 0;
    dos::ReplaceSteps.beforeStep = CountStep;
    dos::ReplaceSteps.chunkBytes = kind.chunkBytes;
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

  // What the next start does with a killed run's save (finishes or undoes
  // it) and its temporary files, then how many are still there.
  int LeftOverTemporaries(const TempDir& dir) {
    {
      MountedDrives drives({{'C', &dir}});
      bookjournal::Recover("C:\\");
      for (const char* folder : {"C:\\", "C:\\DEST", "C:\\SRC"}) dos::RemoveStaleTempFiles(folder);
    }
    int left = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
      if (entry.path().filename().string().rfind(".cvn-", 0) == 0) ++left;
    return left;
  }

  // Each file is its old or its new content, whole.
  void CheckEachFile(const SaveKind& kind, const Files& oldWatched, const Files& after, const Files& left) {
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
  }

  // Across the files: the old book or the new one, the mark telling which,
  // and every index entry naming a record that holds that recipe.
  bool CheckWholeBook(const TempDir& dir, const Files& oldWatched, const Files& after, const Files& left,
                      const std::string& oldTag) {
    const bool isOld = left == oldWatched, isNew = left == after;
    EXPECT_TRUE(isOld || isNew) << "the book is neither the old one nor the new one";
    MountedDrives drives({{'C', &dir}});
    const bookversion::Mark mark = bookversion::Read("C:\\");
    EXPECT_TRUE(mark.settled) << "the next start left the save unfinished";
    // Each run's tag is its own, so the new book shows as a tag that is not the old one.
    EXPECT_EQ(mark.tag != oldTag, isNew) << "the mark does not tell the book that is there";
    if (left.count("RECIPE.INX") && left.count("RECIPE1.DAT")) {
      std::map<std::string, std::set<std::string>> records;  // title -> its record in the old or the new book
      for (const Files* book : {&oldWatched, &after}) ForEachRecipe(*book, [&](int, const RecipeIndexEntry& e, const std::string& r) { records[e.Title].insert(r); });
      ForEachRecipe(left, [&](int n, const RecipeIndexEntry& e, const std::string& record) {
        EXPECT_TRUE(records[e.Title].count(record)) << "slot " << n << " " << e.Title << " names a record that holds "
                                                    << (record.empty() ? "nothing" : "another recipe");
      });
    }
    return isOld || isNew;
  }

  // Every entry of the book's index that is not empty, with the bytes of the record it names.
  static void ForEachRecipe(const Files& book, const std::function<void(int, const RecipeIndexEntry&, const std::string&)>& f) {
    if (!book.count("RECIPE.INX") || !book.count("RECIPE1.DAT")) return;
    const RecipeIndexRecord index = DecodeRecipeIndexRecord(reinterpret_cast<const uint8_t*>(book.at("RECIPE.INX").data()));
    const std::string& data = book.at("RECIPE1.DAT");
    for (int n = 1; n <= RecipeSlots; ++n) {
      const RecipeIndexEntry& e = index.Slots[n - 1];
      if (IsEmptySlot(e)) continue;
      const size_t at = static_cast<size_t>(e.RecordNumber - 1) * RecipeRecordSize;
      std::string record = at + RecipeRecordSize <= data.size() ? data.substr(at, RecipeRecordSize) : "";
      if (record == std::string(RecipeRecordSize, '\0')) record.clear();
      f(n, e, record);
    }
  }

  std::string TagOf(const TempDir& dir) {
    MountedDrives drives({{'C', &dir}});
    return bookversion::Read("C:\\").tag;
  }

  // Kills the save at every step it has and checks what is left; returns
  // the number of kill points tried.
  int KillEverywhere(const SaveKind& kind) {
    TempDir finished, untouched;
    KillAt = 0;
    SaveOn(finished, kind);
    const int steps = StepsSeen;
    const Files after = Read(finished, kind.watched);
    LayOut(untouched, kind.before);
    if (kind.wholeBook) {
      EXPECT_NE(TagOf(finished), TagOf(untouched)) << "a finished save changes the mark";
    }
    Files oldWatched;
    for (const std::string& name : kind.watched)
      if (kind.before.count(name)) oldWatched[name] = kind.before.at(name);
    EXPECT_NE(after, oldWatched) << kind.name << ": the save changed nothing, so the test would prove nothing";
    std::set<std::string> allowed = DosView(finished);
    for (const std::string& n : DosView(untouched)) allowed.insert(n);

    int whole = 0, old = 0;
    for (int n = 1; n <= steps; ++n) {
      SCOPED_TRACE(std::string(kind.name) + ", killed before step " + std::to_string(n));
      TempDir dir;
      LayOut(dir, kind.before);
      const std::string oldTag = TagOf(dir);  // the mark also holds the files' identities, so it is this copy's
      const pid_t child = fork();
      if (child == 0) {
        KillAt = n;
        SaveOn(dir, kind, false);
        _exit(0);  // never reached for n <= steps
      }
      int status = 0;
      EXPECT_EQ(waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      EXPECT_EQ(LeftOverTemporaries(dir), 0) << "the next start leaves a temporary file behind";
      const Files left = Read(dir, kind.watched);
      CheckEachFile(kind, oldWatched, after, left);
      if (kind.wholeBook && CheckWholeBook(dir, oldWatched, after, left, oldTag)) ++whole;
      if (left == oldWatched) ++old;
      for (const std::string& seen : DosView(dir)) EXPECT_TRUE(allowed.count(seen)) << seen << " is visible to DOS";
    }
    std::cout << kind.name << ": " << steps << " kill points";
    if (kind.wholeBook) std::cout << ", " << whole << " books whole (" << old << " old, " << whole - old << " new)";
    std::cout << "\n";
    RecordProperty(std::string(kind.name) + "_kill_points", steps);
    if (kind.wholeBook) RecordProperty(std::string(kind.name) + "_books_whole", whole);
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

// The cook's changes to slot `slot` of the book, as the recipe screen leaves them before SAVE CHANGES.
struct ProgramSave {
  const char* name;
  int slot;
  std::function<void()> change;
};

TEST_F(KillDuringSaveTest, ProgramSaves) {
  RecipeIndexRecord index = EmptyIndex();
  index.Slots[0] = {"DESSERT", "APPLE CRISP", 1, "6", 1};
  index.Slots[1] = {"BREAD", "BANANA BREAD", 1, "8", 2};
  std::vector<RecipeRecord> records(4);
  records[0] = Dish("APPLE", 8);
  records[1] = Dish("BANANA", 6);
  const ProgramSave saves[] = {
      {"recipe edit", 2, [] {
         RecipeStore.CurrentEntry.Title = "RENAMED BREAD";
         RecipeStore.CurrentEntry.ServingSize = "12";
         RecipeStore.CurrentRecord.Instructions[0] = "BAKE A LITTLE LONGER";
       }},
      {"new recipe", 3, [] {
         RecipeStore.CurrentEntry.Title = RecipeStore.CurrentEntry.Category = "CORN CAKE";
         RecipeStore.CurrentEntry.ServingSize = "4";
         RecipeStore.CurrentRecord = Dish("CORN", 5);
       }},
      {"recipe delete", 1, [] {  // as DELETE RECIPE leaves it
         RecipeStore.CurrentRecord = RecipeRecord{};
         RecipeStore.CurrentEntry.Title = RecipeStore.CurrentEntry.Category = "NONAME";
         RecipeStore.CurrentEntry.ServingSize = "0";
       }},
  };
  for (const ProgramSave& save : saves) {
    SaveKind kind{save.name,
                  {{"RECIPE.INX", IndexFileBytes(index)}, {"RECIPE1.DAT", DataFileBytes(records)}},
                  {"RECIPE.INX", "RECIPE1.DAT"},
                  [index, &save] {
                    Program.ProgramPath = Program.DataPath = "C:\\";
                    ResetRecipeStore();
                    RecipeStore.Index = index;
                    LoadRecipe(save.slot);
                    save.change();
                    RecipeStore.Index.Slots[save.slot - 1] = RecipeStore.CurrentEntry;
                    RecipeStore.Saved = false;
                  },
                  [] { EXPECT_TRUE(SaveRecipe()); },
                  true};
    EXPECT_GT(KillEverywhere(kind), 20) << save.name;
  }
}

// A Meal-Master collection; every seventh recipe has more ingredient lines
// than a record holds, so its import writes a notes file too.
std::string Collection(int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    text += "MMMMM----- Recipe via Meal-Master (tm) v8.05\n\n      Title: Kill Test Dish " + std::to_string(n) +
            "\n Categories: Main dish\n      Yield: 4 servings\n\n";
    const int lines = n % 7 == 0 ? 26 : 3;
    for (int k = 0; k < lines; ++k) text += "      2 c  Item " + std::to_string(n) + " part " + std::to_string(k) + "\n";
    text += "\n  Stir dish " + std::to_string(n) + " well and serve.\n\nMMMMM\n\n";
  }
  return text;
}

TEST_F(KillDuringSaveTest, ImportOf500RecipesOf99Stored) {
  TempDir inputs;
  inputs.Write("dishes.mmf", Collection(500));
  const std::string input = (inputs.path() / "dishes.mmf").string();
  RecipeIndexRecord index = EmptyIndex();
  const std::vector<RecipeRecord> records(DataFileRecords);  // an empty book: 99 go in
  std::vector<std::string> watched = {"RECIPE.INX", "RECIPE1.DAT"};
  for (int n = 1; n <= RecipeSlots; ++n) watched.push_back(NotesFileName(n));
  SaveKind kind{"import",
                {{"RECIPE.INX", IndexFileBytes(index)}, {"RECIPE1.DAT", DataFileBytes(records)}},
                watched,
                [] {
                  Program.ProgramPath = Program.DataPath = "C:\\";
                  ResetRecipeStore();
                  ResetRecipeStoreHooks();
                },
                [input] {
                  std::ostringstream out, err;
                  std::istringstream in;
                  CommandIo io{out, err, in, "/"};
                  EXPECT_EQ(RunImport({input}, io), exitcode::SomeFailed) << err.str();  // 401 did not fit
                  EXPECT_NE(out.str().find("book full: 401 recipes not imported"), std::string::npos) << out.str();
                },
                true,
                16384};
  EXPECT_GT(KillEverywhere(kind), 30);
  booklock::Release();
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
                [] { EXPECT_TRUE(SaveMealPlan()); },
                true};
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
