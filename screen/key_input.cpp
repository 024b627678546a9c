/*
 * Filters the platform's event stream, so that a caller waiting for keys does not have to sort out
 * mouse reports.
 */
#include "screen/key_input.h"

#include "platform/keyboard.h"

KeyCode ReadKeyCode() {
  for (;;) {
    const InputEvent e = kbd::ReadEvent();
    if (IsKey(e)) return e.key;
  }
}

InputEvent ReadInput() { return kbd::ReadEvent(); }

KeyCode ReadAnyKey() {
  for (;;) {
    const InputEvent e = kbd::ReadEvent();
    if (IsKey(e) || IsClick(e)) return e.key;
  }
}

std::optional<MouseReport> FirstOfDoubleClick(const MouseReport& click) {
  std::optional<MouseReport> first = kbd::PreviousPress();
  // A press 400 ms after the first still counts; at 401 it does not.
  if (!first || click.atMs - first->atMs > DoubleClickMs) return std::nullopt;
  return first;
}
