// The keyboard service: keys and the mouse's clicks and wheel in the order
// they came. Every wait blocks inside the host; nothing here spins.
#pragma once
#include <deque>
#include <optional>

#include "platform/input_event.h"

struct KeyboardState {
  std::deque<InputEvent> pending;  // keys and mouse reports taken from the host, not yet read
  std::optional<MouseReport> lastPress;      // the press read last, while nothing else was read after it
  std::optional<MouseReport> previousPress;  // the press before the one read last, the same way
};

extern KeyboardState Keyboard;

namespace kbd {
void Reset();
bool KeyPressed();               // true when a key, a click or a wheel turn waits; never blocks
InputEvent ReadEvent();          // blocks until a key or a mouse report is there
// Block until a key or a click waits (or the time is up); they read nothing
// but wheel turns, which no screen that waits for a key uses.
bool WaitForKey(int timeoutMs);
void WaitForKey();
void Flush();                    // drops every key and mouse report waiting, here and in the host
// After ReadEvent gave a press: the press read just before it, when nothing
// came between them; the double click's first half.
std::optional<MouseReport> PreviousPress();
}  // namespace kbd
