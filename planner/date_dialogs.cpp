/*
 * Runs two keyboard dialogs, one that steps a date and one that steps a first and a last day
 * within the plan's month. Each loop edits a local copy and hands the chosen days to the caller at
 * the end, so a half-made choice stays out of the planner state. The stepping rules draw nothing
 * and read no keys; the loops pass them the active field or line and a step of +1 or -1, then
 * redraw.
 */
#include "planner/date_dialogs.h"

#include <algorithm>
#include <string>

#include "planner/meal_plan.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_input.h"
#include "screen/option_bar.h"
#include "screen/screen_states.h"
#include "screen/write_at.h"

// --- New date ---

namespace {

void StepDay(DateFields& date, int step) {
  int last = DaysInMonth(date.monthCode);
  if (step > 0)
    date.day = date.day < last ? date.day + 1 : 1;
  else
    date.day = date.day > 1 ? date.day - 1 : last;
}

// Code 13 stands between 1 and 3 just as 2 does, so it gets its own jumps: forward to 3, back to
// 1. The result may be 2 in a leap year; StepDateField turns that into 13 afterwards.
void StepMonth(DateFields& date, int step) {
  int code = date.monthCode;
  if (step > 0)
    code = code == 13 ? 3 : (code >= 1 && code <= 11 ? code + 1 : 1);
  else
    code = code == 13 ? 1 : (code >= 2 && code <= 12 ? code - 1 : 12);
  date.monthCode = code;
}

void StepYear(DateFields& date, int step) {
  if (step > 0)
    date.year = date.year < LastPlanYear ? date.year + 1 : FirstPlanYear;
  else
    date.year = date.year > FirstPlanYear ? date.year - 1 : LastPlanYear;
}

}  // namespace

// Steps one field, then makes all three agree again, since a month or year step can break that.
// January 31, 2024 with the month stepped up becomes code 2, then 13, and the day drops to 29;
// stepping the year on to 2025 gives code 2 and day 28.
void StepDateField(DateFields& date, int field, int step) {
  if (field == 1) StepDay(date, step);
  if (field == 2) StepMonth(date, step);
  if (field == 3) StepYear(date, step);
  bool leap = IsLeapYear(date.year);
  if (date.monthCode == 2 && leap) date.monthCode = 13;
  else if (date.monthCode == 13 && !leap) date.monthCode = 2;
  // Comes last because the month's length depends on whether the code is now 2 or 13.
  date.day = std::min(date.day, DaysInMonth(date.monthCode));
}

namespace {

const OptionTable DateFieldItems = {" SELECT DAY  ", " SELECT MONTH", " SELECT YEAR "};

void DrawDateFields(int active) {
  con::Window(33, 9, 46, 11);
  OptionBar(DateFieldItems, active, 3);
}

void DrawDateLine(const DateFields& date) {
  con::Window(18, 17, 63, 19);
  con::TextBackground(color::Black);
  con::GotoXY(1, 2);
  con::TextColor(Colors.HintText);
  con::Write("       NEW DATE: ");
  con::TextColor(Colors.MainText);
  con::Write(MonthName(date.monthCode) + " " + std::to_string(date.day) + ", " + std::to_string(date.year));
  con::ClrEol();
}

void DrawNewDateDialog(const DateFields& date, int active) {
  DialogBox(30, 7, 49, 13, "    NEW DATE");
  DrawDateFields(active);
  DialogBox(15, 15, 66, 21, "  ARROWS TO SELECT FIELD, \"+\" or \"-\" TO CHANGE");
  con::Window(17, 20, 64, 20);
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  con::GotoXY(1, 1);
  con::Write("      \"ENTER\" to ACCEPT or \"Esc\" to ABORT");
  DrawDateLine(date);
}

// The entries stay as they are under the new date, and the plan counts as unsaved even when the
// same date is accepted.
void AcceptDate(const DateFields& date, int16_t& year, int16_t& monthCode, int16_t& day) {
  Planner.PlanSaved = false;
  year = static_cast<int16_t>(date.year);
  monthCode = static_cast<int16_t>(date.monthCode);
  day = static_cast<int16_t>(date.day);
  Planner.SelectedEntry = 1;
  // Offers a week from the new day, cut at the month's end: day 10 gives 10 to 16, January 28
  // gives 28 to 31.
  Planner.RangeStartDay = static_cast<uint8_t>(date.day);
  Planner.RangeEndDay = static_cast<uint8_t>(std::min(date.day + 6, DaysInMonth(date.monthCode)));
}

}  // namespace

void NewDateDialog(int16_t& year, int16_t& monthCode, int16_t& day, ScreenState& screenState) {
  DateFields date{year, monthCode, day};
  // A date from a damaged plan is brought into range before it is stepped.
  if (date.monthCode < 1 || date.monthCode > 13) date.monthCode = 1;
  // Needs a valid month code, which is why the month is corrected first.
  date.day = std::clamp(date.day, 1, DaysInMonth(date.monthCode));
  int active = 1;
  screenState = ScreenState::ShowOptions;
  Beep();
  DrawNewDateDialog(date, active);
  FlushKeys();
  for (;;) {
    KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Esc)) break;
    if (k == PlainKey(key::Enter)) {
      AcceptDate(date, year, monthCode, day);
      break;
    }
    if (k == ExtKey(key::Up) || k == ExtKey(key::Down)) {
      active = k == ExtKey(key::Up) ? PreviousWrapped(active, 3) : NextWrapped(active, 3);
      DrawDateFields(active);
    } else if (k == PlainKey('+') || k == PlainKey('-')) {
      StepDateField(date, active, k == PlainKey('+') ? 1 : -1);
      DrawDateLine(date);
    }
  }
  WholeScreen();
}

// --- Day range ---

void CorrectDayRange(DayRange& range, int span, int daysInMonth) {
  // A range wider than span also restarts at day 1, and the second test then cuts its end. With
  // span 6 and 31 days, 5 to 20 becomes 1 to 7, and so does the 0 to 0 left by Esc.
  if (range.first < 1 || range.first > daysInMonth || range.last > range.first + span) range.first = 1;
  int top = std::min(range.first + span, daysInMonth);
  if (range.last < range.first || range.last > top) range.last = top;
}

// Expects a range that CorrectDayRange has been through and keeps first <= last <= first + span,
// both inside the month. Moving the first day pushes or pulls the last one along; the last day
// wraps within the room the first leaves it.
void StepDayRange(DayRange& range, int line, int step, int span, int daysInMonth) {
  int& first = range.first;
  int& last = range.last;
  if (line == 1 && step > 0) {
    // With span 6 in a 31-day month, 31 to 31 steps to 1 and the last day is cut to 7; 10 to 10
    // pushes the last day to 11.
    first = first < daysInMonth ? first + 1 : 1;
    if (first > last) last = first;
    else if (last > first + span) last = first + span;
  } else if (line == 2 && step > 0) {
    // At its upper limit the last day wraps to the first day, giving a range of one day.
    last = (last < first + span && last < daysInMonth) ? last + 1 : first;
  } else if (line == 1) {
    if (first > 1) {
      --first;
      // One step is enough, as the last day was within span of the old first day: 10 to 16 becomes
      // 9 to 15.
      if (last > first + span) --last;
    } else {
      first = daysInMonth;
      last = daysInMonth;
    }
  } else {
    last = last > first ? last - 1 : std::min(first + span, daysInMonth);
  }
}

namespace {

void DrawRangeLine(int row, const char* label, int day, bool lit) {
  con::GotoXY(9, row);
  con::TextBackground(color::Black);
  con::TextColor(Colors.PromptText);
  con::Write(label);
  con::TextColor(Colors.MainText);
  con::Write(MonthName(Planner.Plan.MonthCode) + " ");
  con::ClrEol();
  con::TextColor(lit ? Colors.SelectText : Colors.MainText);
  con::TextBackground(lit ? Colors.SelectBg : color::Black);
  con::Write(" " + std::to_string(day) + " ");
  con::TextColor(Colors.MainText);
  con::TextBackground(color::Black);
  con::Write(" " + std::to_string(Planner.Plan.Year));
}

void DrawRange(const DayRange& range, int active, int span) {
  // The allowed width picks the wording: PrintMealPlan passes 6 and so gets the printing labels.
  bool items = span > 12;
  DrawRangeLine(2, items ? "Start item list at: " : "Start printing at:  ", range.first, active == 1);
  DrawRangeLine(4, items ? "Stop item list at:  " : "Stop printing at:   ", range.last, active == 2);
}

}  // namespace

void DayRangeDialog(uint8_t& first, uint8_t& last, uint8_t span) {
  int days = DaysInMonth(Planner.Plan.MonthCode);
  DayRange range{first, last};
  CorrectDayRange(range, span, days);
  Beep();
  int active = 1;
  DialogBox(8, 9, 72, 17, "         Use \"+\", \"-\", \"ARROWS\", \"Esc\", or \"ENTER\" ");
  DrawRange(range, active, span);
  FlushKeys();
  for (;;) {
    KeyCode k = ReadKeyCode();
    if (k == PlainKey(key::Esc)) {
      // The pair 0, 0 tells the caller of the cancel; an accepted range cannot hold it, since
      // correcting and stepping stay at 1 or above.
      range = DayRange{0, 0};
      break;
    }
    if (k == PlainKey(key::Enter)) break;
    if (k == ExtKey(key::Up) || k == ExtKey(key::Down)) {
      // Swaps 1 and 2, so Up and Down do the same here.
      active = 3 - active;
    } else if (k == PlainKey('+') || k == PlainKey('-')) {
      StepDayRange(range, active, k == PlainKey('+') ? 1 : -1, span, days);
    } else {
      continue;
    }
    DrawRange(range, active, span);
  }
  WholeScreen();
  first = static_cast<uint8_t>(range.first);
  last = static_cast<uint8_t>(range.last);
}
