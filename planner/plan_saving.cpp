#include "planner/plan_saving.h"

#include <string>

#include "book/book_files.h"
#include "book/book_lock.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "planner/meal_plan.h"
#include "planner/planner_screen.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/message_box.h"
#include "screen/printer_channel.h"

namespace {

std::string MonthAndYear() { return MonthName(Planner.Plan.MonthCode) + ", " + IntToText(Planner.Plan.Year); }

void WriteMonthLine(int extraIndent, const std::string& text) {
  con::GotoXY(MonthTextColumn(MonthName(Planner.Plan.MonthCode)) + extraIndent, 3);
  con::Write(text);
  con::ClrEol();
}

void ReportSaveFailed(const std::string& message = "     ERROR writing MENU.DAT, menu NOT saved") {
  MessageBoxAndWait({.left = 13, .top = 13, .right = 68, .bottom = 21,
                     .title = "                  SAVE MEAL PLAN",
                     .titleColor = Colors.AlertTitle,
                     .message = message,
                     .prompt = "          Press any key when ready...",
                     .clearLineEnds = true});
}

// The plan is record 0 of the file as it is: whatever lies behind that record
// is written back unchanged. False when an existing file cannot be read, so a
// tail that cannot be kept is never cut off.
bool PlanFileContent(std::string& bytes) {
  std::string old;
  const int rc = dos::ReadFileBytes(PlanFilePath(), old);
  if (rc == doserr::FileNotFound) return true;
  if (rc != doserr::None) return false;
  if (old.size() > bytes.size()) bytes.append(old, bytes.size(), std::string::npos);
  return true;
}

}  // namespace

int MonthTextColumn(const std::string& monthName) { return (10 - static_cast<int>(monthName.size())) / 2 + 2; }

bool SaveMealPlan() {
  if (BookLock.readOnly) {  // nobody can write there: nothing is tried
    ReportSaveFailed("     This book is read-only, menu NOT saved");
    return false;
  }
  std::string bytes(MealPlanRecordSize, '\0');
  EncodeMealPlanRecord(Planner.Plan, reinterpret_cast<uint8_t*>(bytes.data()));
  if (!RecordFileExists(PlanFilePath(), MealPlanRecordSize)) {
    // Waits for the disk that holds the index; on it a missing MENU.DAT is
    // simply created by the write below.
    WaitForProgramDisk();
    ShowPlannerOptions();
  }
  DialogBox(13, 13, 68, 21, "                  SAVE MEAL PLAN");
  con::TextColor(color::White);
  WriteMonthLine(0, "          Saving" + MonthAndYear() + "... ");
  spk::Delay(1500);
  if (!PlanFileContent(bytes) || CommitPlanFile(PlanFilePath(), bytes) != doserr::None) {
    ReportSaveFailed();
    return false;
  }
  Planner.PlanSaved = true;
  return true;
}

bool AskSaveMealPlan() {
  FlushKeys();
  Beep();
  DialogBox(13, 13, 68, 21, "                    WARNING!!!", Colors.AlertTitle);
  con::TextColor(Colors.AlertText);
  WriteMonthLine(0, "Menu for" + MonthAndYear() + " not saved...  SAVE Y/N?");
  const char answer = AskYesNo();
  if (answer != 'Y' && answer != 'y') return true;
  return SaveMealPlan();
}

void ClearMealPlan() {
  FlushKeys();
  DialogBox(21, 13, 60, 21, "        CLEAR CURRENT MENU");
  con::TextColor(color::White);
  Beep();
  WriteMonthLine(0, "  Clear" + MonthAndYear() + " Y/N?");
  const char answer = AskYesNo();
  if (answer != 'Y' && answer != 'y') return;
  con::ClrScr();
  WriteMonthLine(2, " Clearing" + MonthAndYear());
  spk::Delay(1500);
  Planner.PlanSaved = false;
  ResetMealPlan(Planner.Plan);
}
