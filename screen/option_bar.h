// The vertical option bar of the module menus: a column of fixed-width items
// with the selected one drawn as a bar across the current window.
#pragma once
#include <string>
#include <vector>

#include "platform/input_event.h"

// Item texts carry their own padding; items are numbered from 1.
using OptionTable = std::vector<std::string>;

// Draws items 1..count into the current window from its top-left cell. Items
// beyond the table are not drawn; count <= 0 draws nothing.
void OptionBar(const OptionTable& items, int selected, int count);

enum class BarKey { Moved, Chosen, Escaped, Other };

// One step through 1..count that wraps at both ends.
inline int PreviousWrapped(int value, int count) { return value <= 1 ? count : value - 1; }
inline int NextWrapped(int value, int count) { return value >= count ? 1 : value + 1; }

// One key of the option-bar loop: Up and Down move the selection (wrapping at
// both ends) and redraw the bar in the current window; Enter and Esc are
// reported; every other key is left to the caller.
BarKey OptionBarKey(const OptionTable& items, int& selected, int count, KeyCode k);

// The item drawn at a screen cell by OptionBar in the current window; 0 for none.
int OptionBarItemAt(const OptionTable& items, int count, int col, int row);

// OptionBarKey for a key, a click or the wheel: a click on an item selects
// it and redraws the bar (Moved), and a second click on it within
// DoubleClickMs is Enter (Chosen). Other mouse input is Other, with no key.
BarKey OptionBarInput(const OptionTable& items, int& selected, int count, const InputEvent& e);

// The plain loop for menus that need no other keys: draws the bar, then reads
// keys until Enter (returns the selected item) or Esc (returns 0).
int RunOptionBar(const OptionTable& items, int& selected, int count);
