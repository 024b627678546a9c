#include "planner/registered_state.h"

#include "planner/meal_plan.h"
#include "planner/planner_screen.h"

void RegisterPlannerState(StateRegistry& registry) {
  RegisterState(registry, {"Planner", "planner/meal_plan.h", StateKind::Module, ResetPlannerState});
  RegisterState(registry, {"PlannerScreen", "planner/planner_screen.h", StateKind::Module, ResetPlannerScreen});
  // The plan is read with the recipe index, as the program wires it at start-up
  // (RegisterBuiltModules).
  RegisterState(registry, {"RecipeStoreHook", "recipes/recipe_store.h", StateKind::Wiring, ReadMealPlanWithIndex});
}
