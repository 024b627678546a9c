// The hook through which a shared dialog or list restores the screen of the
// module it covered. The shell registers the recipe book's, the meal
// planner's and the grocery list's routines at start-up, and each module again
// when it starts; the toolkit knows nothing of them.
#pragma once
#include <cstdint>
#include <functional>

// Gets the argument of RepaintModuleScreen: 'M' asks the recipe book to redraw
// its options panel too.
using ModuleRepaint = std::function<void(char)>;

struct ModuleRepaintState {
  ModuleRepaint routines[6];  // by module number (module::Recipes ...)
};

extern ModuleRepaintState ModuleRepaints;
void ResetModuleRepaints();  // no module has a routine

void RegisterModuleRepaint(uint8_t module, ModuleRepaint routine);  // empty routine: none
// Redraws the screen of Program.ActiveModule; nothing when it has no routine.
void RepaintModuleScreen(char panel);
