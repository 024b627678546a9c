#include "common/registered_state.h"

#include "common/program_state.h"

void RegisterCommonState(StateRegistry& registry) {
  // Paths and options come from the configuration and the command line.
  RegisterState(registry, {"Program", "common/program_state.h", StateKind::Machine, [] { Program = ProgramState{}; }});
}
