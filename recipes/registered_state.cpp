/*
 * Lists the recipe module's global state for the registry, each item with its name, the header
 * that declares it and the function that resets it.
 */
#include "recipes/registered_state.h"

#include "recipes/glossary_file.h"
#include "recipes/ingredients_editor.h"
#include "recipes/instructions_editor.h"
#include "recipes/recipe_screen.h"
#include "recipes/recipe_search.h"
#include "recipes/recipe_store.h"

void RegisterRecipesState(StateRegistry& registry) {
  // This reset does more than restore defaults: it also gives every slot its place in the data
  // files.
  RegisterState(registry, {"RecipeStore", "recipes/recipe_store.h", StateKind::Module, ResetRecipeStore});
  // Nothing read with the index; the planner wires its plan in after this.
  RegisterState(registry, {"RecipeStoreHook", "recipes/recipe_store.h", StateKind::Module, ResetRecipeStoreHooks});
  // The screen's state and its colours are separate entries, each with its own reset, so a new
  // global here needs an entry too.
  RegisterState(registry, {"RecipeScreen", "recipes/recipe_screen.h", StateKind::Module, ResetRecipeScreen});
  RegisterState(registry, {"RecipeColors", "recipes/recipe_screen.h", StateKind::Module, ResetRecipeColors});
  RegisterState(registry,
                {"IngredientsCursor", "recipes/ingredients_editor.h", StateKind::Module, ResetIngredientsCursor});
  RegisterState(registry,
                {"InstructionsInsert", "recipes/instructions_editor.h", StateKind::Module, ResetInstructionsEditor});
  RegisterState(registry, {"SearchReads", "recipes/recipe_search.h", StateKind::Module, ResetSearchReads});
  RegisterState(registry, {"Glossary", "recipes/glossary_file.h", StateKind::Module, ResetGlossary});
}
