// PRINT MENUS and PRINT RECIPES: a range of days of the plan on the printer,
// as menus (two days to a page) or as the planned recipes (one to a page).
#pragma once
#include <string>

enum class PlanPrintKind { Menus, Recipes };

// Asks for the days (at most seven), then prints them. Esc in the day-range
// dialog prints nothing and keeps the range that was offered.
void PrintMealPlan(PlanPrintKind kind);
// Both give true when the printing was aborted or abandoned.
bool PrintMenus(int firstDay, int lastDay);
bool PrintPlannedRecipes(int firstDay, int lastDay);

// The printed line of a planned recipe on a menu, with its line feed.
std::string MenuEntryLine(const std::string& title, int totalServings);
// The centred date line of a printed day, without its line feed.
std::string MenuDateLine(int day);
// The footer label of a planned recipe: day d, entry m (1..12).
std::string PlannedRecipeLabel(int day, int entry);
