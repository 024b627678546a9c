/*
 * Passes one registry through the registration of each layer, then hands it to the reset for one
 * kind of record. Both resets share this list, so a module added to it is covered by whichever
 * call matches its records. The registry is built anew for a call and kept by neither.
 */
#include "support/module_state.h"

#include "book/registered_state.h"
#include "common/registered_state.h"
#include "disk/registered_state.h"
#include "exchange/registered_state.h"
#include "grocery/registered_state.h"
#include "notepad/registered_state.h"
#include "planner/registered_state.h"
#include "platform/registered_state.h"
#include "platform/terminal/registered_state.h"
#include "recipes/registered_state.h"
#include "screen/registered_state.h"
#include "setup/registered_state.h"
#include "shell/registered_state.h"

StateRegistry EveryRegisteredState() {
  StateRegistry registry;
  RegisterPlatformState(registry);
  RegisterTerminalState(registry);
  RegisterCommonState(registry);
  RegisterBookState(registry);
  RegisterScreenState(registry);
  RegisterDiskState(registry);
  RegisterNotepadState(registry);
  RegisterRecipesState(registry);
  RegisterPlannerState(registry);  // after the recipe store, whose hook it wires
  RegisterGroceryState(registry);
  RegisterShellState(registry);
  RegisterExchangeState(registry);
  RegisterSetupState(registry);
  return registry;
}

void ResetEveryModule() { ResetModules(EveryRegisteredState()); }

void ResetMachineState() { ResetMachine(EveryRegisteredState()); }
