// A module's options menu: the panel its bar stands in, and the key loop the
// recipe book and the meal planner share.
#pragma once
#include <functional>
#include <string_view>

#include "platform/input_event.h"

// The grey panel at left..right, top..bottom with escLine on its last row,
// in a black surround two columns and one row wider; the black inside
// (one cell in from the grey) is left as the window for the bar.
void PaintOptionsPanel(int left, int top, int right, int bottom, std::string_view escLine);

struct OptionsMenu {
  int& bar;  // the highlighted item, 1..count
  int count;
  std::function<void()> drawBar;  // sets the bar's window and draws it there
  std::function<bool(int item)> choose;          // Enter; false leaves the module
  std::function<bool(const KeyCode&)> otherKey;  // every key but Up, Down and Enter; false leaves
  std::function<void()> idle;                    // the state's work while no key waits
  std::function<void()> afterKey = nullptr;      // after a key that stays in the module; may be empty
};

// Until a key handler says to leave: with no key waiting, idle runs (it may
// block for the next key); Up and Down move the bar, wrapping, and redraw it.
// A click on an item of the bar selects it, a double click chooses it as
// Enter does; other clicks and the wheel do nothing.
void OptionsMenuLoop(const OptionsMenu& menu);
