// The one way screens read input: a whole key (a plain key, or an extended
// key's 0 and its scan code), or a key or a mouse report where the screen
// takes the mouse.
#pragma once
#include <optional>

#include "platform/input_event.h"

// The next key; clicks and the wheel on the way are passed over.
KeyCode ReadKeyCode();

// The next key, click or wheel turn.
InputEvent ReadInput();

// Where a screen waits for any key: waits for a key or a click and takes
// it; a click gives no key (all zero).
KeyCode ReadAnyKey();

// A second click within this long on the same entry is Enter.
constexpr int DoubleClickMs = 400;

// After ReadInput gave a click: the click read just before it, when it came
// within DoubleClickMs with nothing read between. The screen's own hit test
// then says whether both are on the same entry.
std::optional<MouseReport> FirstOfDoubleClick(const MouseReport& click);
