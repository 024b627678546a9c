#include "support/module_state.h"

#include "disk/disk_options.h"
#include "disk/file_list.h"
#include "grocery/grocery_list.h"
#include "grocery/grocery_module.h"
#include "notepad/notepad_state.h"
#include "planner/meal_plan.h"
#include "planner/planner_screen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "recipes/glossary_file.h"
#include "recipes/ingredients_editor.h"
#include "recipes/instructions_editor.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"
#include "screen/module_repaint.h"
#include "setup/setup_state.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"

void ResetEveryModule() {
  con::Reset();
  kbd::Reset();
  ResetModuleRepaints();
  ResetModuleTable();
  ResetMainMenu();
  ResetRecipeStore();
  ResetRecipeStoreHooks();
  ReadMealPlanWithIndex();  // as the program wires it at start-up
  ResetRecipeScreen();
  ResetRecipeColors();
  ResetIngredientsCursor();
  ResetInstructionsEditor();
  ResetSearchReads();
  ResetGlossary();
  ResetNotepad();
  ResetPlannerState();
  ResetPlannerScreen();
  ResetGroceryList(Grocery);
  ResetGroceryModule();
  ResetDiskOptions();
  ResetFileListHooks();
  ResetSetup();
}
