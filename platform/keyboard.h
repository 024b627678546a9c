// The keyboard service: keys arrive as bytes, an extended key as 0 and then its
// scan code. Every wait blocks inside the host; nothing here spins.
#pragma once
#include <cstdint>
#include <deque>

struct KeyboardState {
  std::deque<uint8_t> pending;  // bytes of keys taken from the host, not yet read
};

extern KeyboardState Keyboard;

namespace kbd {
void Reset();
bool KeyPressed();             // true when a key byte waits; never blocks
uint8_t ReadKey();             // blocks until a key byte is there
bool WaitForKey(int timeoutMs);  // blocks until a key waits or the time is up; reads nothing
void WaitForKey();             // blocks until a key waits; reads nothing
}  // namespace kbd
