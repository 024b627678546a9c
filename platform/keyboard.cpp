#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/host.h"

KeyboardState Keyboard;

namespace kbd {
namespace {

// Only keys, left clicks and the wheel reach the program; the host has
// already repainted for a resize, and releases and other buttons do nothing.
bool Wanted(const InputEvent& e) {
  if (e.kind == InputKind::Key) return true;
  if (e.kind != InputKind::Mouse) return false;
  return e.mouse.action == MouseAction::WheelUp || e.mouse.action == MouseAction::WheelDown || IsClick(e);
}

bool IsWheel(const InputEvent& e) { return IsMouse(e, MouseAction::WheelUp) || IsMouse(e, MouseAction::WheelDown); }

// A wait for a key passes over wheel turns: no screen that waits for a key scrolls.
bool Fetch(int timeoutMs, bool wheelCounts) {
  while (!wheelCounts && !Keyboard.pending.empty() && IsWheel(Keyboard.pending.front())) Keyboard.pending.pop_front();
  if (!Keyboard.pending.empty()) return true;
  if (timeoutMs != 0) con::Present();
  const int64_t deadline = timeoutMs < 0 ? -1 : CurrentHost().NowMs() + timeoutMs;
  for (;;) {
    const int64_t now = CurrentHost().NowMs();
    const int left = deadline < 0 ? -1 : static_cast<int>(deadline > now ? deadline - now : 0);
    auto e = CurrentHost().WaitEvent(left);
    if (!e) return false;
    if (Wanted(*e) && (wheelCounts || !IsWheel(*e))) {
      Keyboard.pending.push_back(*e);
      return true;
    }
  }
}

void Remember(const InputEvent& e) {
  if (IsClick(e)) {
    Keyboard.previousPress = Keyboard.lastPress;
    Keyboard.lastPress = e.mouse;
  } else {
    Keyboard.previousPress.reset();
    Keyboard.lastPress.reset();
  }
}

}  // namespace

void Reset() { Keyboard = KeyboardState{}; }

bool KeyPressed() { return Fetch(0, true); }

InputEvent ReadEvent() {
  Fetch(-1, true);
  InputEvent e = Keyboard.pending.front();
  Keyboard.pending.pop_front();
  Remember(e);
  return e;
}

bool WaitForKey(int timeoutMs) { return Fetch(timeoutMs < 0 ? 0 : timeoutMs, false); }

void WaitForKey() { Fetch(-1, false); }

void Flush() {
  while (KeyPressed()) Keyboard.pending.pop_front();
  Keyboard.lastPress.reset();
  Keyboard.previousPress.reset();
}

std::optional<MouseReport> PreviousPress() { return Keyboard.previousPress; }

}  // namespace kbd
