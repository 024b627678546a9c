#include "platform/terminal/registered_state.h"

#include "platform/terminal/tty.h"

void RegisterTerminalState(StateRegistry& registry) {
  // The terminal is put back first; the wake pipe stays, as it lives for the process.
  RegisterState(registry, {"Tty", "platform/terminal/tty.h", StateKind::Machine, [] {
                             tty::Leave();
                             const int wake[2] = {Tty.wake[0], Tty.wake[1]};
                             Tty = TtyState{};
                             Tty.wake[0] = wake[0];
                             Tty.wake[1] = wake[1];
                           }});
}
