/*
 * Adds the console, keyboard and DOS records to the registry it is given, in the order their
 * resets will run. Only the drive table is Machine, so ResetModules leaves the drives mapped.
 */
#include "platform/registered_state.h"

#include "platform/console.h"
#include "platform/dos.h"
#include "platform/keyboard.h"

void RegisterPlatformState(StateRegistry& registry) {
  RegisterState(registry, {"Console", "platform/console.h", StateKind::Module, con::Reset});
  RegisterState(registry, {"Keyboard", "platform/keyboard.h", StateKind::Module, kbd::Reset});
  // The drive table is the machine a rig or the command line sets up.
  RegisterState(registry, {"Dos", "platform/dos.h", StateKind::Machine, dos::ResetDrives});
  // A lambda without captures converts to the plain function pointer a record holds.
  RegisterState(registry, {"ReplaceSteps", "platform/dos.h", StateKind::Module,
                           [] { dos::ReplaceSteps = dos::ReplaceProbe{}; }});
  RegisterState(registry, {"PendingTemp", "platform/dos.h", StateKind::Module,
                           [] { dos::PendingTemp = dos::PendingTempFile{}; }});
}
