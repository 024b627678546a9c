#include "screen/key_input.h"

#include "platform/keyboard.h"

KeyCode ReadKeyCode() {
  uint8_t ch = kbd::ReadKey();
  if (ch != 0) return PlainKey(ch);
  return ExtKey(kbd::ReadKey());
}

void ReadAnyKey() { ReadKeyCode(); }
