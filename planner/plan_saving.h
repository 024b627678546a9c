// The operations on the whole month: saving MENU.DAT, the not-saved question
// on leaving, and emptying the month.
#pragma once
#include <string>

// Writes the plan over record 0 of MENU.DAT, keeping any bytes behind it; the
// new content replaces the file in one step through a temporary file (a
// missing file is created once the program disk is in). True when it reached
// the disk; only then is the plan marked saved. A failed write is reported.
bool SaveMealPlan();
// The not-saved warning; Y or Enter saves. False when the save was asked for
// and failed, so that the cook is not taken away from the changes.
bool AskSaveMealPlan();
// CLEAR ENTRIES: after a question, every entry of every day is emptied in
// memory; nothing is written.
void ClearMealPlan();

// Column of a box row that names the plan's month, so that month names of
// different lengths stand roughly centred: (10 - length) div 2 + 2.
int MonthTextColumn(const std::string& monthName);
