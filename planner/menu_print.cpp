/*
 * Prints a span of the meal plan, either as menus listing each day's meals or as the recipes
 * behind the entries. PrintMealPlan gets the days from DayRangeDialog and hands them to
 * PrintMenus, which sends its text piece by piece, or to PrintPlannedRecipes, which collects the
 * recipe records from the data disks before it prints. Both read Planner.Plan and the recipe index
 * and pass an aborted flag down through their calls; once it is set, the remaining output is
 * skipped.
 */
#include "planner/menu_print.h"

#include <string>
#include <vector>

#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "planner/date_dialogs.h"
#include "planner/meal_plan.h"
#include "planner/planner_screen.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "platform/speaker.h"
#include "recipes/recipe_print.h"
#include "recipes/recipe_store.h"
#include "recipes/scaling.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/message_box.h"
#include "screen/printer_channel.h"

namespace {

constexpr const char* MealHeadings[3] = {"                                   Breakfast\n",
                                         "                                     Lunch\n",
                                         "                                     Dinner\n"};
constexpr const char* MealSuffixes[3] = {" - Breakfast", " - Lunch", " - Dinner"};

void AbortBox() { DialogBox(8, 9, 72, 15, "                   \"Esc\" aborts printing..."); }

// Sends one piece; once the cook has aborted nothing more goes out.
bool Send(bool& aborted, const std::string& text) {
  if (!aborted) aborted = PrintText(text, Program.PrinterPort);
  return aborted;
}

// Slots count from 1 and 0 means an empty entry, so callers test for Slot > 0 before they ask.
const RecipeIndexEntry& IndexEntry(int slot) { return RecipeStore.Index.Slots[slot - 1]; }

const MealEntry& PlanEntry(int day, int entry) { return Planner.Plan.Entries[day - 1][entry - 1]; }

// The printer check before menus: true when the cook gave up at the message.
bool PrinterAbandoned() {
  const int port = Program.PrinterPort;
  if (!PrinterFailing(port)) return false;
  con::WriteChar(7);
  con::TextColor(Colors.AlertText);
  con::GotoXY(2, 2);
  con::Write(" Printer ERROR, strike key when ready or \"Esc\" to abort. ");
  kbd::WaitForKey();
  // Any key but Esc counts as ready and leads on to PrinterInit and a two-second pause.
  const bool esc = ReadAnyKey() == PlainKey(key::Esc);
  FlushKeys();
  if (esc) return true;
  PrinterInit(port);
  spk::Delay(2000);
  return false;
}

void PrintDay(bool& aborted, int day, bool first) {
  // Both openings send four line feeds ahead of the date line; the title goes out with the first
  // day of the run alone.
  if (first) {
    for (const char* piece : {"\n", "\n", "                       Calvorna Kitchen Meal Planner Menu\n", "\n"})
      Send(aborted, piece);
  } else {
    for (int i = 0; i < 4; ++i) Send(aborted, "\n");
  }
  Send(aborted, MenuDateLine(day));
  Send(aborted, "\n");
  for (int m = 1; m <= EntriesPerDay && !aborted; ++m) {
    // True at entries 1, 5 and 9. It stands before the empty-entry test, so a meal without recipes
    // still gets its heading.
    if ((m - 1) % 4 == 0) {
      Send(aborted, "\n");
      Send(aborted, MealHeadings[(m - 1) / 4]);
      Send(aborted, "\n");
    }
    const MealEntry& e = PlanEntry(day, m);
    if (e.Slot <= 0) continue;
    const RecipeIndexEntry& recipe = IndexEntry(e.Slot);
    if (recipe.Title == "NONAME") {
      Send(aborted, "            RECIPE HAS BEEN DELETED\n");
    } else {
      // The multiplier scales the recipe's own yield: a serving size of 4 with multiplier 3 prints
      // as 12.
      Send(aborted, MenuEntryLine(recipe.Title, DecimalValue(recipe.ServingSize) * e.Multiplier));
    }
  }
}

// --- Planned recipes ---

struct PlannedRecipe {
  int day, entry;
  RecipeRecord record;
};

// The slot test must come first, as IndexEntry(0) would address the element before the array.
bool NeedsRecord(const MealEntry& e) { return e.Slot > 0 && IndexEntry(e.Slot).Title != "NONAME"; }

// One pass over a data disk: every planned recipe stored on it is read from
// one open file. False when the file would not open.
bool ReadDisk(int disk, std::vector<PlannedRecipe>& planned) {
  bool any = false;
  for (const PlannedRecipe& p : planned)
    any = any || (NeedsRecord(PlanEntry(p.day, p.entry)) &&
                  DataDiskNumber(IndexEntry(PlanEntry(p.day, p.entry).Slot).DataDisk) == disk);
  // Without this return the cook could be asked for a disk that holds nothing on the plan.
  if (!any) return true;
  const std::string name = Program.DataPath + DataFileName(disk);
  if (!RecordFileExists(name, RecipeRecordSize)) {
    WaitForDataDisk(disk);
    ShowPlannerOptions();
  }
  dos::RecordFile file;
  if (dos::OpenExisting(file, name, RecipeRecordSize, false) != doserr::None) return false;
  for (PlannedRecipe& p : planned) {
    const MealEntry& e = PlanEntry(p.day, p.entry);
    if (!NeedsRecord(e) || DataDiskNumber(IndexEntry(e.Slot).DataDisk) != disk) continue;
    const int record = IndexEntry(e.Slot).RecordNumber;
    // The buffer starts as zeros and got as 0, so a record number outside the file or a failed
    // seek hands DecodeReadRecord a read of no bytes. Record numbers count from 1, positions for
    // Seek from 0.
    uint8_t bytes[RecipeRecordSize] = {};
    int got = 0;
    if (record >= 1 && record <= DataFileRecords && dos::Seek(file, record - 1) == doserr::None)
      dos::ReadBlock(file, bytes, RecipeRecordSize, got);
    p.record = DecodeReadRecord(bytes, got);
  }
  dos::Close(file);
  return true;
}

// Days outside the plan's 31 are never addressed.
void KeepInPlan(int& firstDay, int& lastDay) {
  if (firstDay < 1) firstDay = 1;
  if (lastDay > PlanDays) lastDay = PlanDays;
}

void ReportReadFailed(int disk) {
  MessageBoxAndWait({.left = 13, .top = 13, .right = 68, .bottom = 21,
                     .title = "                 PRINT RECIPES",
                     .titleColor = Colors.AlertTitle,
                     .message = "   ERROR reading " + DataFileName(disk) + ", recipes NOT printed",
                     .prompt = "          Press any key when ready...",
                     .clearLineEnds = true});
}

}  // namespace

std::string MenuEntryLine(const std::string& title, int totalServings) {
  const std::string total = IntToText(totalServings);
  // The 9 in the padding test is the length of " SERVINGS", so the text ends at column 68: a total
  // of 12 pads the title part to 57, and 57 + 2 + 9 = 68. A title too long for that gets no
  // padding.
  std::string line = std::string(12, ' ') + title;
  while (line.size() + 9 + total.size() < 68) line += ' ';
  return line + total + " SERVINGS\n";
}

std::string MenuDateLine(int day) {
  const std::string date =
      MonthName(Planner.Plan.MonthCode) + " " + IntToText(day) + ", " + IntToText(Planner.Plan.Year);
  // Centres on 80 columns and counts the month name's leading blank as text: " May 5, 2024" has 12
  // characters and gets 34 blanks.
  const int blanks = (80 - static_cast<int>(date.size())) / 2;
  return std::string(static_cast<size_t>(blanks < 1 ? 1 : blanks), ' ') + date;
}

std::string PlannedRecipeLabel(int day, int entry) {
  // Entries 1 to 4 give suffix 0, 5 to 8 give 1, and 9 to 12 give 2.
  return "    " + MonthName(Planner.Plan.MonthCode) + " " + IntToText(day) + ", " + IntToText(Planner.Plan.Year) +
         MealSuffixes[(entry - 1) / 4];
}

bool PrintMenus(int firstDay, int lastDay) {
  KeepInPlan(firstDay, lastDay);
  AbortBox();
  FlushKeys();
  if (PrinterAbandoned()) return true;
  bool aborted = false;
  int printed = 0;
  for (int d = firstDay; d <= lastDay && !aborted; ++d) {
    PrintDay(aborted, d, d == firstDay);
    ++printed;
    // Ends the page after two days; an odd count leaves a half-filled page, which the test after
    // the loop ejects. Three days give one form feed after the second day and one at the end.
    if (printed % 2 == 0) Send(aborted, "\f");
  }
  if (printed % 2 == 1) Send(aborted, "\f");
  return aborted;
}

// Fetches the records for the whole range before the first page, since the recipes are grouped by
// disk but print in plan order. A data file that will not open therefore ends the run with nothing
// printed.
bool PrintPlannedRecipes(int firstDay, int lastDay) {
  KeepInPlan(firstDay, lastDay);
  SetCursorVisible(false);
  std::vector<PlannedRecipe> planned;
  for (int d = firstDay; d <= lastDay; ++d)
    for (int m = 1; m <= EntriesPerDay; ++m) planned.push_back(PlannedRecipe{d, m, RecipeRecord{}});
  for (int disk = 1; disk <= 3; ++disk) {
    if (!ReadDisk(disk, planned)) {
      ReportReadFailed(disk);
      return true;
    }
  }
  AbortBox();
  bool aborted = false;
  for (const PlannedRecipe& p : planned) {
    if (aborted) break;
    const MealEntry& e = PlanEntry(p.day, p.entry);
    // A deleted recipe gets here too, with the default record that no disk pass has filled.
    if (e.Slot > 0) PrintRecipe(aborted, p.record, IndexEntry(e.Slot), e.Multiplier, PlannedRecipeLabel(p.day, p.entry));
  }
  return aborted;
}

void PrintMealPlan(PlanPrintKind kind) {
  // The dialog writes straight into these two fields and leaves 0 and 0 on Esc, so the old days
  // are kept for putting back.
  const uint8_t oldFirst = Planner.RangeStartDay, oldLast = Planner.RangeEndDay;
  // A span of 6 allows seven days, both ends counted.
  DayRangeDialog(Planner.RangeStartDay, Planner.RangeEndDay, 6);
  if (Planner.RangeStartDay == 0 && Planner.RangeEndDay == 0) {
    Planner.RangeStartDay = oldFirst;
    Planner.RangeEndDay = oldLast;
    return;
  }
  ShowPlannerOptions();
  if (kind == PlanPrintKind::Menus) {
    PrintMenus(Planner.RangeStartDay, Planner.RangeEndDay);
  } else {
    PrintPlannedRecipes(Planner.RangeStartDay, Planner.RangeEndDay);
  }
}
