/*
 * Sets up a small kitchen for the grocery list tests and reads back what the module painted. Tests
 * fill the index, the records and the plan in memory; RunModule encodes all three onto the
 * temporary drive and then enters the module, so changes to them must come before that call.
 * Restart clears the host and the modules but leaves those three as they are.
 */
#include "grocery_rig.h"

#include "grocery/grocery_module.h"
#include "recipes/recipe_store.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "common/program_state.h"
#include "support/book_files.h"

namespace {
constexpr int GapMs = 5000;

}  // namespace

GroceryRig::GroceryRig() {
  Program.ColorOn = true;
  SetColorScheme();
  Program.ProgramPath = Program.DataPath = "C:\\";
  Program.PrinterPort = 0;
  index = EmptyIndex();
  plan.MonthCode = 4;  // April 1992
  plan.Year = 1992;
  plan.CurrentDay = 1;
}

void GroceryRig::AddRecipe(int slot, const std::string& title, std::initializer_list<IngredientLine> lines) {
  PutRecipe(index, records, slot, "MAIN", title, "4", lines, {});
}

// Day and entry count from 1 and must be in range: day 30, entry 1 lands in Entries[29][0].
void GroceryRig::PlanEntry(int day, int entry, int slot, int multiplier) {
  plan.Entries[day - 1][entry - 1] = MealEntry{static_cast<int16_t>(slot), multiplier};
}

void GroceryRig::WriteFiles() {
  dir.Write("RECIPE.INX", IndexFileBytes(index));
  dir.Write("RECIPE1.DAT", DataFileBytes(records));
  dir.Write("MENU.DAT", PlanFileBytes(plan));
}

void GroceryRig::Press(std::initializer_list<KeyCode> keys) {
  for (const KeyCode& k : keys) host.PressAfter(GapMs, k);
}

void GroceryRig::Type(const std::string& text) {
  for (char c : text) Press({PlainKey(static_cast<uint8_t>(c))});
}

bool GroceryRig::RunModule() {
  WriteFiles();
  return Run([] { RunGroceryList(); });
}

void GroceryRig::Restart() {
  host = HeadlessHost{};
  ResetEveryModule();
}

PickListSpec GroceryRig::EditWindow(int count) { return GroceryEditWindow(count); }

int GroceryRig::BarItem() const {
  for (int i = 1; i <= GroceryOptionCount; ++i)
    if (Bg(55, 5 + i) == (Colors.SelectBg & 7) && Text(55, 5 + i, 16).rfind(GroceryOptions[i - 1], 0) == 0)
      return i;
  return 0;
}

GroceryItem Item(double quantity, int unit, const std::string& name) {
  GroceryItem item;
  item.Quantity = quantity;
  item.Unit = static_cast<uint8_t>(unit);
  item.Name = name;
  return item;
}

// The lowest number whose name starts this way wins; a miss fails the test but lets it run on with
// NoUnit.
int UnitNumber(const std::string& name) {
  for (int u = 1; u <= UnitCount; ++u)
    if (std::string(UnitNames[u]).rfind(name, 0) == 0) return u;
  ADD_FAILURE() << "no unit " << name;
  return NoUnit;
}
