/*
 * Enters the installer's state in the registry, with ResetSetup to reset it.
 */
#include "setup/registered_state.h"

#include "setup/setup_state.h"

void RegisterSetupState(StateRegistry& registry) {
  RegisterState(registry, {"Installer", "setup/setup_state.h", StateKind::Module, ResetSetup});
}
