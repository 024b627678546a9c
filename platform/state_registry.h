// Every global state record of the program, listed by the layer that owns it
// with the procedure that puts it back to what a fresh start finds. Each layer
// registers its records in one file (registered_state.cpp) through one call,
// made explicitly: initialisers that register themselves are not linked
// reliably out of static libraries, nor run in a known order.
#pragma once
#include <string>
#include <vector>

enum class StateKind {
  Module,   // a module's own state; a fresh start finds it so
  Wiring,   // a hook a layer above sets at start-up; set again after its owner's reset
  Machine,  // the machine and start options: drives, program paths, colours, the terminal
};

struct StateRecord {
  std::string name;    // as declared: `extern RecipeStoreState RecipeStore;` is "RecipeStore"
  std::string header;  // where it is declared, from the source root: "recipes/recipe_store.h"
  StateKind kind = StateKind::Module;
  void (*reset)() = nullptr;
};

struct StateRegistry {
  std::vector<StateRecord> records;  // in registration order, which is reset order
};

void RegisterState(StateRegistry& registry, StateRecord record);
// Runs the reset of every Module and Wiring record in registration order, so
// a hook is wired after its owner cleared it, as at start-up.
void ResetModules(const StateRegistry& registry);
// Runs the reset of every Machine record in registration order.
void ResetMachine(const StateRegistry& registry);
// The record that owns `name` (Module or Machine), nullptr when none does.
const StateRecord* FindStateOwner(const StateRegistry& registry, const std::string& name);
