/*
 * Registers the grocery list and the module's option bar state, pairing each with the routine that
 * resets it.
 */
#include "grocery/registered_state.h"

#include "grocery/grocery_list.h"
#include "grocery/grocery_module.h"

void RegisterGroceryState(StateRegistry& registry) {
  RegisterState(registry, {"Grocery", "grocery/grocery_list.h", StateKind::Module, [] { ResetGroceryList(Grocery); }});
  RegisterState(registry, {"GroceryModule", "grocery/grocery_module.h", StateKind::Module, ResetGroceryModule});
}
