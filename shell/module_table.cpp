#include "shell/module_table.h"

#include "recipes/recipe_manager.h"
#include "recipes/recipe_screen.h"
#include "screen/module_repaint.h"
#include "shell/program_state.h"

ModuleEntries Modules;

void RegisterBuiltModules() {
  Modules = ModuleEntries{};
  Modules.Recipes = RecipeManager;
  RegisterModuleRepaint(module::Recipes, RepaintRecipeBook);
}
