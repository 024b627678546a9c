// The planner's two date dialogs: moving the plan to a new date, and choosing
// a range of days of the plan's month.
#pragma once
#include <cstdint>

#include "screen/screen_states.h"

// Lets the cook step day, month and year with Up/Down and "+"/"-". Enter
// stores the date into the three fields and marks the plan unsaved; Esc
// stores nothing. screenState is set to show the planner's options again.
void NewDateDialog(int16_t& year, int16_t& monthCode, int16_t& day, ScreenState& screenState);

// Lets the cook choose first..last with last - first <= span within the
// plan's month. Esc gives 0 and 0. A first day of 0 coming in (the result of
// an earlier Esc) is corrected to 1 like any other day outside the month, so
// Enter never returns day 0 as a chosen day.
void DayRangeDialog(uint8_t& first, uint8_t& last, uint8_t span);

// The key rules, apart from the drawing, for the dialogs and their tests.
struct DateFields {
  int year, monthCode, day;
};
// field 1 day, 2 month, 3 year; step +1 or -1; keeps code and year consistent.
void StepDateField(DateFields& date, int field, int step);
struct DayRange {
  int first, last;
};
void CorrectDayRange(DayRange& range, int span, int daysInMonth);
// line 1 first day, 2 last day; step +1 or -1.
void StepDayRange(DayRange& range, int line, int step, int span, int daysInMonth);
