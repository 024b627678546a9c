#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/host.h"

KeyboardState Keyboard;

namespace kbd {
namespace {

void Queue(const KeyCode& k) {
  Keyboard.pending.push_back(k.ch);
  if (k.ch == 0) Keyboard.pending.push_back(k.scan);
}

bool Fetch(int timeoutMs) {
  if (!Keyboard.pending.empty()) return true;
  if (timeoutMs != 0) con::Present();
  auto k = CurrentHost().WaitKey(timeoutMs);
  if (!k) return false;
  Queue(*k);
  return true;
}

}  // namespace

void Reset() { Keyboard = KeyboardState{}; }

bool KeyPressed() { return Fetch(0); }

uint8_t ReadKey() {
  Fetch(-1);
  uint8_t b = Keyboard.pending.front();
  Keyboard.pending.pop_front();
  return b;
}

bool WaitForKey(int timeoutMs) { return Fetch(timeoutMs < 0 ? 0 : timeoutMs); }

void WaitForKey() { Fetch(-1); }

}  // namespace kbd
