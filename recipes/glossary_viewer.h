// The cooking-terms glossary shown one term at a time over the ingredients
// table of the recipe screen.
#pragma once
#include <cstdint>

#include "screen/screen_states.h"

// Shows the glossary from Glossary.CurrentEntry until the cook leaves; the
// result is the recipe screen's next state: Help, Switch, ShowOptions or
// Escaped.
ScreenState GlossaryViewer();
void ShowGlossaryEntry();
// The entry PgUp and PgDn step to from `entry`.
int GlossaryPageUp(int entry);
int GlossaryPageDown(int entry);
