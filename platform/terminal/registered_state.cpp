#include "platform/terminal/registered_state.h"

#include "platform/terminal/tty.h"

void RegisterTerminalState(StateRegistry& registry) {
  // The terminal is put back; the wake pipe stays, as it lives for the process.
  RegisterState(registry, {"Tty", "platform/terminal/tty.h", StateKind::Machine, [] {
                             tty::Leave();
                             Tty.in = 0;
                             Tty.out = 1;
                             Tty.resized = 0;
                             Tty.continued = 0;
                             Tty.onFatal = nullptr;
                           }});
}
