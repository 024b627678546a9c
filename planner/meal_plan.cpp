/*
 * Converts the month's plan between its fixed byte record and the structure in memory, corrects
 * its date, and creates, loads and commits its file. A load fills the global Planner.Plan, either
 * by decoding the record or by resetting and dating a new plan. Decoding corrects slots,
 * multipliers and the date on the way in, while encoding writes the fields as they are.
 * ReadMealPlanWithIndex hooks the load into that of the recipe index.
 */
#include "planner/meal_plan.h"

#include <algorithm>
#include <vector>

#include "book/book_files.h"
#include "book/book_journal.h"
#include "book/book_lock.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "common/record_bytes.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"

// Six date bytes plus 31 days of 12 entries of 6 bytes: 6 + 2232 = 2238. Changing one of these
// constants alone stops the build here instead of shifting the file's layout.
static_assert(6 + PlanDays * EntriesPerDay * MealEntrySize == MealPlanRecordSize);

PlannerState Planner;

void ResetPlannerState() { Planner = PlannerState{}; }

const char* const MonthNames[14] = {"",          " January", " February", " March",    " April",
                                    " May",      " June",    " July",     " August",   " September",
                                    " October",  " November", " December", " February"};

namespace {

// Indexed by month code, with 2 and 13 as the short and the long February. Element 0 is a filler
// that DaysInMonth does not reach.
constexpr int MonthDays[14] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 29};

bool ValidMonthCode(int code) { return code >= 1 && code <= 13; }

}  // namespace

int DaysInMonth(int monthCode) { return ValidMonthCode(monthCode) ? MonthDays[monthCode] : 31; }

std::string MonthName(int monthCode) { return MonthNames[ValidMonthCode(monthCode) ? monthCode : 1]; }

void EncodeMealEntry(const MealEntry& entry, uint8_t* out) {
  PutInt16(out, entry.Slot);
  PutInt32(out + 2, entry.Multiplier);
}

MealEntry DecodeMealEntry(const uint8_t* in) {
  MealEntry entry;
  int16_t slot = GetInt16(in);
  if (slot < 0 || slot > 99) return entry;  // names no recipe: empty entry
  entry.Slot = slot;
  entry.Multiplier = std::clamp<int32_t>(GetInt32(in + 2), 1, MaxMultiplier);
  return entry;
}

namespace {

// Takes day and entry counted from 0. 72 is 12 entries of 6 bytes, so the last entry (30, 11)
// starts at 6 + 2160 + 66 = 2232 and ends the record.
int EntryOffset(int day, int entry) { return 6 + 72 * day + MealEntrySize * entry; }

}  // namespace

void EncodeMealPlanRecord(const MealPlanRecord& record, uint8_t* out) {
  PutInt16(out, record.MonthCode);
  PutInt16(out + 2, record.Year);
  PutInt16(out + 4, record.CurrentDay);
  for (int d = 0; d < PlanDays; ++d)
    for (int m = 0; m < EntriesPerDay; ++m) EncodeMealEntry(record.Entries[d][m], out + EntryOffset(d, m));
}

MealPlanRecord DecodeMealPlanRecord(const uint8_t* in) {
  MealPlanRecord record;
  record.MonthCode = GetInt16(in);
  record.Year = GetInt16(in + 2);
  record.CurrentDay = GetInt16(in + 4);
  for (int d = 0; d < PlanDays; ++d)
    for (int m = 0; m < EntriesPerDay; ++m) record.Entries[d][m] = DecodeMealEntry(in + EntryOffset(d, m));
  RepairPlanDate(record);
  return record;
}

// The month goes first because it sets the limit for the day: code 2 with day 31 gives day 28,
// while code 20 with day 31 becomes January 31.
void RepairPlanDate(MealPlanRecord& record) {
  if (!ValidMonthCode(record.MonthCode)) record.MonthCode = 1;
  int last = DaysInMonth(record.MonthCode);
  record.CurrentDay = static_cast<int16_t>(std::clamp<int>(record.CurrentDay, 1, last));
}

void ResetMealPlan(MealPlanRecord& record) {
  if (record.Year < 1992 || record.Year > LastPlanYear) record.Year = 1992;
  if (!ValidMonthCode(record.MonthCode)) record.MonthCode = 1;
  if (record.CurrentDay < 1 || record.CurrentDay > 31) record.CurrentDay = 1;
  for (auto& day : record.Entries)
    for (auto& entry : day) entry = MealEntry{};
}

void DateNewPlan(MealPlanRecord& record, const dos::DosDate& today) {
  // Checked as a whole, so a clock with one bad value gives January 1992 and not a mix of two
  // dates.
  const bool inRange = today.year >= FirstPlanYear && today.year <= LastPlanYear && today.month >= 1 &&
                       today.month <= 12;
  record.Year = static_cast<int16_t>(inRange ? today.year : 1992);
  record.MonthCode = static_cast<int16_t>(inRange ? today.month : 1);
  // The clock's months run from 1 to 12, so a leap-year February gets its own code here.
  if (record.MonthCode == 2 && IsLeapYear(record.Year)) record.MonthCode = 13;
  record.CurrentDay = 1;
}

void ClearDay(MealPlanRecord& record) {
  Planner.PlanSaved = false;
  // Keeps the index inside the array even for a day that was not corrected: day 0 clears the first
  // day.
  int day = std::clamp<int>(record.CurrentDay, 1, PlanDays);
  for (auto& entry : record.Entries[day - 1]) entry = MealEntry{};
  Planner.SelectedEntry = 1;
}

namespace {

// Reads record 0; a failed open or a short read leaves `record` untouched.
bool ReadPlan(const std::string& name, MealPlanRecord& record) {
  dos::RecordFile file;
  if (dos::OpenExisting(file, name, MealPlanRecordSize, false) != doserr::None) return false;
  std::vector<uint8_t> bytes(MealPlanRecordSize);
  int error = dos::ReadRecord(file, bytes.data());
  // Closed before the result is looked at, so a failed read leaves no file open.
  dos::Close(file);
  if (error != doserr::None) return false;
  record = DecodeMealPlanRecord(bytes.data());
  return true;
}

// A save of the book of its own, so a full disk never leaves a partial
// MENU.DAT behind and readers see the book's mark change.
void CreatePlan(const std::string& name, MealPlanRecord& record) {
  // Empties the entries; the date it leaves is replaced from the clock right after.
  ResetMealPlan(record);
  DateNewPlan(record, dos::GetDate());
  if (BookLock.readOnly) return;  // the plan lives in memory only
  std::string bytes(MealPlanRecordSize, '\0');
  EncodeMealPlanRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
  CommitPlanFile(name, bytes);
}

}  // namespace

int CommitPlanFile(const std::string& name, const std::string& bytes) {
  BookSave save;
  save.BookDir = Program.ProgramPath;
  bookjournal::SetWhole(save, name, bytes);
  return bookjournal::Commit(save);
}

void LoadMealPlan() {
  std::string name = PlanFilePath();
  if (!RecordFileExists(name, MealPlanRecordSize)) {
    CreatePlan(name, Planner.Plan);
    return;
  }
  // A plan that never had a date (nothing read yet) starts as a reset one.
  if (!ReadPlan(name, Planner.Plan) && !ValidMonthCode(Planner.Plan.MonthCode)) ResetMealPlan(Planner.Plan);
  // Matters after a failed read, when the plan kept in memory did not pass through
  // DecodeMealPlanRecord; a decoded plan is already in range.
  RepairPlanDate(Planner.Plan);
}

void ReadMealPlanWithIndex() { RecipeStoreHook.ReadWithIndex = LoadMealPlan; }
