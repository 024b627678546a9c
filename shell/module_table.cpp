/*
 * Holds the table through which the main menu reaches the modules, and fills it at start.
 * RegisterBuiltModules empties the table first so that no earlier entry survives, then sets the
 * entries, registers repaint functions for three of the modules and calls ReadMealPlanWithIndex.
 */
#include "shell/module_table.h"

#include "common/program_state.h"
#include "disk/disk_options.h"
#include "grocery/grocery_module.h"
#include "notepad/notepad.h"
#include "planner/meal_plan.h"
#include "planner/planner_menus.h"
#include "planner/planner_screen.h"
#include "recipes/recipe_manager.h"
#include "recipes/recipe_screen.h"
#include "screen/module_repaint.h"

ModuleEntries Modules;

void ResetModuleTable() { Modules = ModuleEntries{}; }

void RegisterBuiltModules() {
  Modules = ModuleEntries{};
  Modules.Recipes = RecipeManager;
  Modules.Planner = RunMealPlanner;
  Modules.Grocery = RunGroceryList;
  Modules.Notepad = RunNotepad;
  Modules.Disk = DiskOptionsMenu;
  RegisterModuleRepaint(module::Recipes, RepaintRecipeBook);
  RegisterModuleRepaint(module::Planner, RepaintPlanner);
  RegisterModuleRepaint(module::Grocery, RepaintGroceryList);
  ReadMealPlanWithIndex();
}
