/*
 * Builds a small recipe book and month plan in memory, writes them to a temporary drive and runs
 * the planner against queued keys. Recipes and entries set by a test reach the planner through
 * WriteFiles, directly or by way of Restart. Restart also replaces the host, so plan and book
 * edits belong before it, and keys and hooks after it.
 */
#include "planner_rig.h"

#include <algorithm>
#include <vector>

#include "planner/planner_menus.h"
#include "planner/planner_screen.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_files.h"

namespace {
// Longer than the 1500 and 2000 ms pauses the tests look for.
constexpr int GapMs = 5000;

}  // namespace

PlannerRig::PlannerRig() {
  Program.ColorOn = true;
  // Has to follow ColorOn, which decides the scheme.
  SetColorScheme();
  Program.ProgramPath = Program.DataPath = "C:\\";
  Program.PrinterPort = 0;
  index = EmptyIndex();
  plan.MonthCode = 1;
  plan.Year = 1992;
  plan.CurrentDay = 1;
}

void PlannerRig::AddRecipe(int slot, const std::string& title, const std::string& serves) {
  const std::string n = std::to_string(slot);
  PutRecipe(index, records, slot, "MAIN", title, serves, {Ingredient("1", '0', '1', 17, "FLOUR " + n)}, {"MIX " + n});
}

void PlannerRig::WriteFiles() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(records));
  dir.Write("MENU.DAT", PlanFileBytes(plan));
  for (const char* page : {"KEYBRD7.HLP", "KEYBRD8.HLP", "KEYBRD9.HLP"})
    dir.Write(page, std::string("PLANNER PAGE ") + page + "\r\n");
}

void PlannerRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void PlannerRig::Choose(int item) {
  // At most one loop runs: item 7 takes four Downs, item 2 one Up, item 3 neither.
  for (int i = 3; i < item; ++i) Press(Down);
  for (int i = 3; i > item; --i) Press(Up);
  Press(Enter);
}

bool PlannerRig::RunPlanner() {
  return Run([] { RunMealPlanner(); });
}

void PlannerRig::Restart() {
  host = HeadlessHost{};
  ResetEveryModule();
  Program.ActiveModule = module::MainMenu;
  WriteFiles();
}

MealPlanRecord PlannerRig::PlanOnDisk() const {
  const std::string bytes = dir.Read("MENU.DAT");
  EXPECT_EQ(bytes.size(), static_cast<size_t>(MealPlanRecordSize));
  // A short file is padded with zeros and a long one cut, so decoding gets a full record even
  // after the size check fails.
  std::vector<uint8_t> buf(MealPlanRecordSize, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), buf.size()), buf.begin());
  return DecodeMealPlanRecord(buf.data());
}

bool PlannerRig::PlanFileHolds(const MealPlanRecord& expected) const {
  return dir.Read("MENU.DAT") == PlanFileBytes(expected);
}

int PlannerRig::BarItem() const {
  // Items 1 to 9 sit on rows 5 to 13. Colour and text must both match, so other lit cells don't
  // count.
  for (int i = 1; i <= PlannerOptionCount; ++i)
    if (Bg(59, 4 + i) == (Colors.SelectBg & 7) && Text(59, 4 + i, 16) == PlannerOptions[i - 1]) return i;
  return 0;
}
