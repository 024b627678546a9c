// Turns the 80x25 cell buffer into terminal output: only the cells that differ
// from what was last written, in the order that needs the fewest bytes of
// cursor moves and colour changes, each change sent in its shortest form.
// Writes into a string so the caller makes one write of it and tests read it.
#pragma once
#include <string>

#include "platform/console.h"
#include "platform/terminal/screen_codes.h"

// The attribute in effect right after a reset: the terminal's own colours.
constexpr int AttrAfterReset = -2;

// What the terminal shows now, as far as the writer knows.
struct PaintState {
  bool known = false;  // false: clear and write every cell next time
  ScreenBuffer shown;
  int attr = -1;         // attribute in effect; -1 unknown, or AttrAfterReset
  int col = 0, row = 0;  // terminal cursor, 1-based; 0 unknown
  bool cursorVisible = true;
};

// Appends the bytes that bring the terminal from state to next, and updates state.
void PaintScreen(const ScreenBuffer& next, PaintState& state, const PaintStyle& style, std::string& out);

// The SGR sequence that selects a console attribute from any state (a reset first).
std::string AttributeSequence(uint8_t attr, const PaintStyle& style);
