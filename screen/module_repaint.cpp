/*
 * Redraws the active module's screen through a table of routines indexed by module number, so the
 * caller need not know the module. A module must register first: for an empty slot or a number
 * past the table, the repaint does nothing.
 */
#include "screen/module_repaint.h"

#include <utility>

#include "common/program_state.h"

ModuleRepaintState ModuleRepaints;

void ResetModuleRepaints() { ModuleRepaints = ModuleRepaintState{}; }

namespace {
constexpr int ModuleCount = sizeof(ModuleRepaints.routines) / sizeof(ModuleRepaints.routines[0]);
}

void RegisterModuleRepaint(uint8_t module, ModuleRepaint routine) {
  if (module < ModuleCount) ModuleRepaints.routines[module] = std::move(routine);
}

void RepaintModuleScreen(char panel) {
  const uint8_t m = Program.ActiveModule;
  if (m < ModuleCount && ModuleRepaints.routines[m]) ModuleRepaints.routines[m](panel);
}
