// The meal planner screen: one day of the plan (twelve entries under their
// meal bands), the function-key line, and the options panel on the right.
#pragma once
#include <cstdint>
#include <string>

#include "planner/meal_plan.h"
#include "recipes/recipe_screen.h"
#include "screen/option_bar.h"
#include "screen/screen_states.h"

// Menu: the options menu is in charge. Editing: EDIT MENU PLAN. Choosing: a
// recipe is being chosen for the selected entry. Editing and choosing light
// the selected entry.
enum class PlannerMode { Menu, Editing, Choosing };

// The options menu's state during one visit to the planner.
struct PlannerScreenState {
  int Bar = 3;  // highlighted option, 1..9
  ScreenState State = ScreenState::Menu;
  int EditTarget = edittarget::Planner;  // the meal planner's help set
};
extern PlannerScreenState PlannerScreen;
void ResetPlannerScreen();

extern const OptionTable PlannerOptions;
constexpr int PlannerOptionCount = 9;

// Screen rows of entry e (1..12) and of the date lines.
int EntryRow(int entry);

void PaintPlannerScreen(PlannerMode mode);
// The panel's frame and its "Esc" line; leaves the option bar's window
// (columns 59 to 75, rows 5 to 13) active.
void PaintPlannerOptions();
// Draws the option bar at PlannerScreen.Bar in the panel's window.
void DrawPlannerBar();
// The whole menu face: the screen in menu mode, the panel and its bar.
void ShowPlannerOptions();
// The planner's routine for RepaintModuleScreen: the screen in choosing mode.
void RepaintPlanner(char panel);

