#include "screen/registered_state.h"

#include "screen/colors.h"
#include "screen/module_repaint.h"

void RegisterScreenState(StateRegistry& registry) {
  // The scheme follows the start's video mode and CALVORNA.CFG.
  RegisterState(registry, {"Colors", "screen/colors.h", StateKind::Machine, [] { Colors = ColorScheme{}; }});
  RegisterState(registry, {"ModuleRepaints", "screen/module_repaint.h", StateKind::Module, ResetModuleRepaints});
}
