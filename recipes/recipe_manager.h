// The recipe book module: the options menu and the state machine that moves
// the cook between the menu, the two editors, the help pages and the glossary.
#pragma once
#include <cstdint>

// The module's entry from the main menu; returns when the cook leaves.
void RecipeManager();
// The not-saved warning; Y saves. `bar` 12 (leaving) skips the repaint.
// False when the save was asked for and failed: the screen and panel are
// then restored whatever `bar` is, and the caller stays.
bool AskSaveChanges(int bar);
// Runs options item `item` (1..12); false when it ends the module.
bool RunRecipeOption(int item);
