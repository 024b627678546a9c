// The keyboard help pages that F1 opens over a module's screen. Each page is a
// text file in the program directory; a missing one gives a screen that names
// every file of the set instead. The result is the next screen state
// (screen/screen_states.h). The caller repaints its screen afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/screen_states.h"

// The recipe book's and meal planner's viewer: EditTarget 0 instructions,
// 1 ingredients, 2 meal planner. Gives Switch, Glossary, ShowOptions or Escaped.
ScreenState HelpViewer(int editTarget);
// The grocery list's two pages. Gives ShowOptions or Escaped.
ScreenState GroceryHelpViewer();

// One help page's text: the file's lines, each cut to `longest` characters,
// written from the cursor of the current window in `color`. False, with
// nothing written, when the file cannot be read.
bool WriteHelpFile(const std::string& path, uint8_t color, size_t longest);
