// The meal planner module: its options menu and the editing mode in which
// the current day's entries are chosen and their multipliers changed.
#pragma once

// The module's entry from the main menu; returns when the cook leaves, with
// the whole screen as the console window.
void RunMealPlanner();
// EDIT MENU PLAN: the editing keys until F10, Esc or the help's way out.
void EditMenuPlan();
// Runs option `item` (1..9); false when it ends the module.
bool RunPlannerOption(int item);
