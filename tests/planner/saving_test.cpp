// SAVE CHANGES, the not-saved question on leaving and CLEAR ENTRIES: what
// reaches MENU.DAT, what the boxes say, and where the bar stands after.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "planner_rig.h"
#include "screen/colors.h"
#include "support/book_files.h"

namespace {

namespace fs = std::filesystem;

// One planned entry with multiplier 25. A single "+" makes it 26, the smallest change that tells
// the saved plan from the edited one.
class SavingTest : public PlannerRig {
 protected:
  SavingTest() {
    AddRecipe(1, "PANCAKES", "4");
    Planned(1, 1) = {1, 25};
    WriteFiles();
  }
  // EDIT MENU PLAN, "+" on the first entry, back to the options (bar on SAVE).
  void RaiseFirstMultiplier() { Press({Enter, Plus, F10}); }
  // Built from plan at the time of the call, so it follows a month that a test has set there.
  MealPlanRecord Raised() const {
    MealPlanRecord p = plan;
    p.Entries[0][0].Multiplier = 26;
    return p;
  }
  // Screen row 17 from column `col` while the box pauses `ms`.
  void CaptureDuringPause(int ms, int col, std::string& out) {
    // Reads the row while the box is still up, picking the pause by its length. The hook belongs
    // to host and writes through the reference: set it after Restart, and keep `out` alive until
    // the run is over.
    host.onSleep = [this, ms, col, &out](int pause) {
      if (pause == ms) out = Text(col, 17, 40);
    };
  }
  // Makes MENU.DAT read-only on the host once `keysIn` keys have been taken.
  void LockPlanFileAfter(int keysIn) {
    // The count is shared with the hook, which goes on using it after this function has returned.
    auto count = std::make_shared<int>(0);
    host.onKey = [this, count, keysIn] {
      if (++*count == keysIn)
        fs::permissions(dir.path() / "MENU.DAT", fs::perms::owner_write | fs::perms::group_write |
                                                      fs::perms::others_write, fs::perm_options::remove);
    };
  }
};

TEST_F(SavingTest, SaveChangesWritesThePlanAndShowsTheMonth) {
  struct Case {
    const char* what;
    int monthCode;
    const char* text;  // from the month-centred column
    int col;
  };
  // The text starts one column further left for every two letters in the month: 7 letters start at
  // 18, 9 at 17 and 3 at 20.
  const Case cases[] = {
      {"January", 1, "          Saving January, 1992... ", 18},
      {"September", 9, "          Saving September, 1992... ", 17},
      {"May", 5, "          Saving May, 1992... ", 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.MonthCode = static_cast<int16_t>(c.monthCode);
    Restart();
    RaiseFirstMultiplier();
    Press(Enter);  // SAVE CHANGES
    std::string shown;
    CaptureDuringPause(1500, c.col, shown);
    EXPECT_FALSE(RunPlanner());
    // One character more than the text is compared, so the blank that follows it is checked as
    // well.
    EXPECT_EQ(shown.substr(0, std::string(c.text).size() + 1), std::string(c.text) + " ") << Dump();
    EXPECT_TRUE(PlanFileHolds(Raised()));
    EXPECT_TRUE(Planner.PlanSaved);
    EXPECT_EQ(BarItem(), 3);
  }
  plan.MonthCode = 1;
}

TEST_F(SavingTest, AMissingPlanFileIsCreatedBySaving) {
  RaiseFirstMultiplier();
  Press(Enter);
  auto count = std::make_shared<int>(0);
  host.onKey = [this, count] {
    // Enter, "+" and F10 are keys 1 to 3, and the fourth is the Enter on SAVE CHANGES. The file
    // thus goes after the planner has loaded it and just before it is written.
    if (++*count == 4) fs::remove(dir.path() / "MENU.DAT");
  };
  EXPECT_FALSE(RunPlanner());
  EXPECT_TRUE(PlanFileHolds(Raised()));
  EXPECT_TRUE(Planner.PlanSaved);
}

TEST_F(SavingTest, SavingOverwritesRecordZeroAndKeepsWhatFollowsIt) {
  struct Case {
    const char* what;
    std::string tail;
  } cases[] = {
      {"no tail", ""},
      {"one byte", "x"},
      {"a second record and more", std::string(MealPlanRecordSize + 17, '\x5a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    // Comes after Restart, which writes a MENU.DAT without a tail. The tails cover a file that
    // ends with record 0, one with a stray byte, and one that runs past a whole second record.
    dir.Write("MENU.DAT", PlanFileBytes(plan) + c.tail);
    RaiseFirstMultiplier();
    Press(Enter);
    EXPECT_FALSE(RunPlanner());
    EXPECT_TRUE(Planner.PlanSaved);
    const std::string onDisk = dir.Read("MENU.DAT"), want = PlanFileBytes(Raised()) + c.tail;
    EXPECT_EQ(onDisk.size(), want.size());
    EXPECT_TRUE(onDisk == want) << "record 0 holds the new plan, the rest is as it was";
  }
  // Saving must not leave any file whose name begins with ".cvn-" beside the plan. The message may
  // use left[0] because gtest evaluates it only when the check fails, and then the list isn't
  // empty.
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().rfind(".cvn-", 0) == 0) left.push_back(e.path().filename());
  EXPECT_TRUE(left.empty()) << left[0];
}

TEST_F(SavingTest, WithoutTheProgramDiskSavingAsksForItFirst) {
  RaiseFirstMultiplier();
  Press({Enter, PlainKey('q')});  // SAVE CHANGES; the key that answers the disk prompt
  // Read before the run, while the index is still there, so that the hook can put the same bytes
  // back.
  const std::string indexBytes = dir.Read("RECIPE.INX");
  std::string prompt;
  auto count = std::make_shared<int>(0);
  host.onKey = [this, count, &prompt, indexBytes] {
    ++*count;
    // Key 4 is the Enter that starts the save, and key 5 answers the prompt. The screen is read
    // before the index returns. MENU.DAT is not put back, so the save has to create it.
    if (*count == 4) {  // the program disk is taken out
      fs::remove(dir.path() / "MENU.DAT");
      fs::remove(dir.path() / "RECIPE.INX");
    }
    if (*count == 5) {  // and put back in
      prompt = Dump();
      dir.Write("RECIPE.INX", indexBytes);
    }
  };
  EXPECT_FALSE(RunPlanner());
  EXPECT_NE(prompt.find("Insert Calvorna Recipe PROGRAM disk into drive C"), std::string::npos) << prompt;
  EXPECT_TRUE(PlanFileHolds(Raised()));
  EXPECT_TRUE(Planner.PlanSaved);
  EXPECT_EQ(BarItem(), 3) << Dump();
  EXPECT_EQ(FindOnRow(8, "DISK MESSAGE"), 0) << "the planner screen was painted again";
}

TEST_F(SavingTest, AFailedSaveIsReportedAndLeavesThePlanUnsaved) {
  RaiseFirstMultiplier();
  Press({Enter, PlainKey('q')});  // SAVE CHANGES; a key past the message
  std::string message;
  auto count = std::make_shared<int>(0);
  host.onKey = [this, count, &message] {
    ++*count;
    // Write permission goes as the save is chosen, and the message is read as the next key
    // dismisses it. The file must still hold the old plan with 25 while memory keeps 26, so the
    // cook can try again.
    if (*count == 4)
      fs::permissions(dir.path() / "MENU.DAT", fs::perms::owner_write, fs::perm_options::remove);
    if (*count == 5) message = Dump();
  };
  EXPECT_FALSE(RunPlanner());
  EXPECT_NE(message.find("ERROR writing MENU.DAT, menu NOT saved"), std::string::npos) << message;
  EXPECT_TRUE(PlanFileHolds(plan)) << "the good file is kept";
  EXPECT_FALSE(Planner.PlanSaved);
  EXPECT_EQ(Planner.Plan.Entries[0][0].Multiplier, 26) << "the change is kept in memory";
  EXPECT_EQ(BarItem(), 1) << "the bar stays on SAVE CHANGES\n" << Dump();
}

TEST_F(SavingTest, LeavingWithChangesAsksAndSavesOnlyOnYes) {
  struct Case {
    const char* what;
    std::vector<KeyCode> leave;  // from the bar on SAVE CHANGES
    KeyCode answer;
    bool written;
  };
  // From SAVE CHANGES, item 1, Up wraps to item 9, EXIT TO MAIN. Both ways out ask the same
  // question: y, Y and Enter save, while n, N and Esc leave without writing.
  const std::vector<Case> cases = {
      {"Esc, then N", {Esc}, PlainKey('n'), false},
      {"Esc, then Esc", {Esc}, Esc, false},
      {"Esc, then y", {Esc}, PlainKey('y'), true},
      {"Esc, then Enter", {Esc}, Enter, true},
      {"EXIT TO MAIN, then Y", {Up, Enter}, PlainKey('Y'), true},
      {"EXIT TO MAIN, then N", {Up, Enter}, PlainKey('N'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    RaiseFirstMultiplier();
    for (const KeyCode& k : c.leave) Press(k);
    Press(c.answer);
    EXPECT_TRUE(RunPlanner()) << "the planner was left\n" << Dump();
    EXPECT_TRUE(PlanFileHolds(c.written ? Raised() : plan));
    // Entering again shows the plan as last saved.
    host = HeadlessHost{};
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(Planner.Plan.Entries[0][0].Multiplier, c.written ? 26 : 25);
  }
}

TEST_F(SavingTest, TheNotSavedQuestionNamesTheMonth) {
  RaiseFirstMultiplier();
  Press(Esc);
  // The keys run out while the question is open, so the box can be read from the screen.
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Text(18, 17, 46), "Menu for January, 1992 not saved...  SAVE Y/N?") << Dump();
  EXPECT_EQ(Fg(18, 17), Colors.AlertText);
  EXPECT_EQ(Text(15, 14, 30), "                    WARNING!!!");
  EXPECT_EQ(Fg(40, 14), Colors.AlertTitle);
}

TEST_F(SavingTest, LeavingWithoutChangesAsksNothing) {
  // With nothing changed, a single Esc leaves at once, without a box or a beep.
  Press(Esc);
  EXPECT_TRUE(RunPlanner());
  EXPECT_EQ(FindOnRow(14, "WARNING!!!"), 0);
  EXPECT_EQ(host.Beeps(), 0);
}

TEST_F(SavingTest, AFailedSaveOnLeavingKeepsTheCookInThePlanner) {
  const std::vector<std::vector<KeyCode>> leaves = {{Esc}, {Up, Enter}};
  for (const auto& leave : leaves) {
    Restart();
    RaiseFirstMultiplier();
    for (const KeyCode& k : leave) Press(k);
    Press({PlainKey('y'), PlainKey('q')});  // save; past the error message
    // Three keys raise the multiplier, one or two leave, and the next is the y, so the file is
    // locked at key 5 or 6, just as the save begins.
    LockPlanFileAfter(4 + static_cast<int>(leave.size()));
    EXPECT_FALSE(RunPlanner()) << "still in the planner";
    EXPECT_TRUE(PlanFileHolds(plan));
    EXPECT_FALSE(Planner.PlanSaved);
    EXPECT_EQ(Planner.Plan.Entries[0][0].Multiplier, 26);
    EXPECT_NE(BarItem(), 0) << "the options are shown again\n" << Dump();
    host.onKey = nullptr;
    // The next round's Restart writes MENU.DAT again and needs it writable.
    fs::permissions(dir.path() / "MENU.DAT", fs::perms::owner_write, fs::perm_options::add);
  }
}

TEST_F(SavingTest, ClearEntriesEmptiesTheMonthInMemoryAfterYes) {
  struct Case {
    const char* what;
    int year;
    KeyCode answer;
    bool cleared;
    int yearAfter;
  };
  // Clearing moves a plan of 1991 to 1992 but keeps 2005. An answer of n or Esc changes neither
  // the year nor the entries.
  const Case cases[] = {
      {"yes on a plan of 1991", 1991, PlainKey('y'), true, 1992},
      {"Enter on a plan of 2005", 2005, Enter, true, 2005},
      {"no", 1991, PlainKey('n'), false, 1991},
      {"Esc", 2005, Esc, false, 2005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plan.Year = static_cast<int16_t>(c.year);
    // The last entry of the last day; together with the first one it shows that clearing covers
    // both ends of the month.
    Planned(31, 12) = {1, 3};
    Restart();
    Choose(4);
    Press(c.answer);
    std::string clearing;
    CaptureDuringPause(1500, 28, clearing);
    EXPECT_FALSE(RunPlanner());
    EXPECT_EQ(Planner.Plan.Year, c.yearAfter);
    EXPECT_EQ(Planner.Plan.Entries[0][0].Slot, c.cleared ? 0 : 1);
    EXPECT_EQ(Planner.Plan.Entries[30][11].Slot, c.cleared ? 0 : 1);
    EXPECT_EQ(Planner.PlanSaved, !c.cleared);
    EXPECT_EQ(BarItem(), c.cleared ? 3 : 4);
    EXPECT_TRUE(PlanFileHolds(plan)) << "clearing writes nothing";
    if (c.cleared) {
      // The box names the year the plan had before clearing, so the 1991 case shows 1991 although
      // the plan ends up in 1992.
      EXPECT_EQ(clearing.substr(0, 24), " Clearing January, " + std::to_string(c.year) + " ");
    }
  }
  plan.Year = 1992;
}

TEST_F(SavingTest, ClearEntriesAsksWithTheMonth) {
  // One Down from item 3, then Enter. No answer is queued, so the run ends with the question on
  // the screen, after a single beep.
  Choose(4);
  EXPECT_FALSE(RunPlanner());
  EXPECT_EQ(Text(26, 17, 27), "  Clear January, 1992 Y/N? ") << Dump();
  EXPECT_EQ(Text(23, 14, 26), "        CLEAR CURRENT MENU");
  EXPECT_EQ(host.Beeps(), 1);
}

}  // namespace
