// The cooking instructions editor: the ten instruction lines of the current
// recipe edited in place on the text area engine.
#pragma once
#include <cstdint>
#include <string>

#include "recipes/records.h"
#include "screen/screen_states.h"

// Insert (true) or overwrite mode of the editor. The recipe book sets it to
// insert on entry; it then carries from one editor visit to the next.
extern bool InstructionsInsert;
void ResetInstructionsEditor();  // back to insert

// Edits `lines` in a window of screen columns 2 to 79, rows topRow..bottomRow,
// until Esc, F1, F2, F3 or F10; returns the recipe screen's next state
// (Escaped, Help, Switch, Glossary or ShowOptions).
ScreenState EditInstructions(int topRow, int bottomRow, uint8_t background, uint8_t textColor,
                             std::string (&lines)[InstructionLines]);
