#include "shell/registered_state.h"

#include "shell/main_menu.h"
#include "shell/module_table.h"

void RegisterShellState(StateRegistry& registry) {
  // Every entry empty: the program fills the table at start (RegisterBuiltModules).
  RegisterState(registry, {"Modules", "shell/module_table.h", StateKind::Module, ResetModuleTable});
  RegisterState(registry, {"MainMenu", "shell/main_menu.h", StateKind::Module, ResetMainMenu});
}
