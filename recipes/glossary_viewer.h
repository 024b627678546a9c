// The cooking-terms glossary shown one term at a time over the ingredients
// table of the recipe screen.
#pragma once
#include <cstdint>

// Shows the glossary from Glossary.CurrentEntry until the cook leaves; the
// result is the recipe screen's next state: 4 help, 5 switch, 8 options,
// 10 Esc.
uint8_t GlossaryViewer();
void ShowGlossaryEntry();
// The entry PgUp and PgDn step to from `entry`.
int GlossaryPageUp(int entry);
int GlossaryPageDown(int entry);
