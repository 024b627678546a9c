// The month's meal plan (MENU.DAT), its calendar tables and the planner state.
//
// MealPlanRecord layout (2238 bytes): 0 month code, 2 year, 4 current day
// (int16 each), then entry m of day d at 6 + 72 (d - 1) + 6 (m - 1):
// slot (int16), servings multiplier (int32).
//
// Readings of damaged bytes, so nothing downstream indexes out of bounds:
// - a month code outside 1 to 13 reads as 1 (January);
// - a current day below 1 reads as 1, one beyond the month's length as the
//   month's last day;
// - an entry whose slot is outside 0 to 99 reads as the empty entry (0, 1);
// - a multiplier below 1 reads as 1, one above 200 as 200;
// - the year is kept as read (only ResetMealPlan corrects it).
// A file that is there but shorter than one record is never rewritten by a
// load: the plan in memory keeps what it held, with its date brought into the
// ranges above; a plan that held nothing yet becomes an empty one dated
// January 1, 1992, in memory only. A MENU.DAT the load creates is dated day 1
// of the current month (DateNewPlan).
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos.h"

constexpr int MealEntrySize = 6;
constexpr int MealPlanRecordSize = 2238;
constexpr int PlanDays = 31;
constexpr int EntriesPerDay = 12;  // 1-4 breakfast, 5-8 lunch, 9-12 dinner
constexpr int MaxMultiplier = 200;

struct MealEntry {
  int16_t Slot = 0;        // 0: no entry; else a recipe slot 1..99
  int32_t Multiplier = 1;  // 1..200
};

struct MealPlanRecord {
  int16_t MonthCode = 0;  // 1..12; 13 is a leap-year February
  int16_t Year = 0;
  int16_t CurrentDay = 0;
  MealEntry Entries[PlanDays][EntriesPerDay];  // day d, entry m at [d - 1][m - 1]
};

// Planner state for the whole run. The plan starts all zero (no date) so that
// the first reset dates it January 1, 1992 (a created file then takes today's
// month).
struct PlannerState {
  MealPlanRecord Plan;
  bool PlanSaved = true;
  uint8_t SelectedEntry = 1;  // 1..12
  uint8_t RangeStartDay = 1;
  uint8_t RangeEndDay = 1;
};
extern PlannerState Planner;
void ResetPlannerState();

// The years the plan's dialogs offer; every year divisible by 4 among them is
// a leap year (2000 is one, and 2100 lies beyond the range).
constexpr int FirstPlanYear = 1990;
constexpr int LastPlanYear = 2099;
inline bool IsLeapYear(int year) { return year % 4 == 0; }

// Indexed by month code 1..13; each name has one leading blank.
extern const char* const MonthNames[14];
// Days of a month code; 31 for a code outside 1..13.
int DaysInMonth(int monthCode);
// The month name of a code; " January" for a code outside 1..13.
std::string MonthName(int monthCode);

void EncodeMealEntry(const MealEntry& entry, uint8_t* out);
MealEntry DecodeMealEntry(const uint8_t* in);
void EncodeMealPlanRecord(const MealPlanRecord& record, uint8_t* out);
MealPlanRecord DecodeMealPlanRecord(const uint8_t* in);
// Brings month code and current day into range as described above.
void RepairPlanDate(MealPlanRecord& record);

// Loads ProgramPath + "MENU.DAT", creating it (reset plan) when it is missing.
void LoadMealPlan();
// Writes MENU.DAT (`name`) whole as one save of the book; a DOS error or 0.
int CommitPlanFile(const std::string& name, const std::string& bytes);
// Has every load of the recipe index read the plan first, as the program
// does from start-up on.
void ReadMealPlanWithIndex();
// Year outside 1992..2099 -> 1992, month code outside 1..13 -> 1, day outside
// 1..31 -> 1; every entry emptied.
void ResetMealPlan(MealPlanRecord& record);
// A new plan's date: day 1 of today's month, January 1, 1992 when today's year
// lies outside FirstPlanYear..LastPlanYear.
void DateNewPlan(MealPlanRecord& record, const dos::DosDate& today);
// Empties the current day's twelve entries; marks the plan unsaved.
void ClearDay(MealPlanRecord& record);
